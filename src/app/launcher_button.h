#pragma once

// The launcher's solid buttons (START, UPDATE NOW): a filled box at the cursor with a centred
// monospace caption in black, pressed by the pointer or by Space / Enter while it has the
// keyboard focus, published under its caption for scripted runs.

#include <imgui.h>

#include <functional>
#include <string_view>

#include "ui/colour.h"

namespace korvane {

struct SolidButton {
    std::string_view id;           // "##start"
    std::string_view caption;      // drawn
    std::string_view published;    // the caption a scripted run presses
    ImVec2 size;
    float caption_px = 16.0f;      // fixed, not scaled
    bool take_free_focus = false;  // take the keyboard focus when nothing has it
};

struct SolidPress {
    bool pressed = false;
    bool hovered = false;
};

// `fill` gives the box's colour for the hover factor (0..1).
SolidPress solid_button(const SolidButton& button, const std::function<ui::Rgba8(float hover)>& fill);

}  // namespace korvane
