#pragma once

// The program's own push button, painted by hand so it looks the same under every look: a
// square box with a 1 px accent edge and a 13 px monospace caption, 8.2 px a character + 26
// wide and 30 high whatever the text scale. Primary: accent fill, black caption. Secondary:
// the theme's widget fill, accent caption. Hovering lightens the fill toward white.
//
//   if (widgets::button("SAVE", false)) save();

#include <cstddef>
#include <string_view>

#include <imgui.h>

#include "ui/colour.h"

namespace korvane::widgets {

// A click-sensing area of the size at the layout cursor, taken as the area's next automatic
// id and published under its caption for a scripted run, with the hand pointer over it.
// `drawn` is false when the area is clipped away; then nothing else is set.
struct PressArea {
    ImGuiID id = 0;
    ImVec2 min;
    ImVec2 max;
    bool drawn = false;
    bool hovered = false;
    bool pressed = false;
};
PressArea press_area(std::string_view caption, ImVec2 size, bool enabled = true);

// Unicode scalar values of UTF-8 text (a byte that does not continue a character counts one).
std::size_t character_count(std::string_view utf8);
float button_width(std::string_view caption);
inline constexpr float button_height = 30.0f;

// True in the frame it is clicked with the primary pointer button.
bool button(std::string_view caption, bool secondary);

// A button of another size or colouring, drawn and pressed the same way. A disabled one is
// faded and takes no clicks.
struct ButtonLook {
    float text_px = 13.0f;  // already scaled
    float width = 0.0f;     // 0: button_width of the caption
    float height = button_height;
    ui::Rgba8 fill;
    ui::Rgba8 edge;
    ui::Rgba8 caption;
    bool filled = true;
    bool disabled = false;
};
// The primary or secondary look above.
ButtonLook standard_button_look(bool secondary);
bool button(std::string_view caption, const ButtonLook& look);

}  // namespace korvane::widgets
