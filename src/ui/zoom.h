#pragma once

// The zoom of the whole window and what the window system last reported of the screen. The
// window loop reads the zoom every frame (the display is window ÷ zoom, the framebuffer scale
// × zoom, the pointer ÷ zoom, the fonts baked at the zoom) and fills the facts; the SETTINGS
// screen reads both and sets the zoom. Process-wide, window thread only, never stored: every
// start is at 1.

#include <optional>

namespace korvane::ui {

inline constexpr float k_zoom_min = 0.75f;
inline constexpr float k_zoom_max = 2.5f;

float zoom_factor();
// Held to k_zoom_min … k_zoom_max; a value that is not a number leaves the zoom as it is.
void set_zoom_factor(float zoom);

struct Size2 {
    float w = 0.0f;
    float h = 0.0f;

    bool operator==(const Size2&) const = default;
};

struct ScreenFacts {
    std::optional<Size2> monitor;  // the monitor under the window, in the window system's points
    Size2 window;                  // the window's content area, in the window system's points
    std::optional<float> pixels_per_point;

    bool operator==(const ScreenFacts&) const = default;
};

// The window's last report; until the window fills it, the display size with nothing else.
ScreenFacts screen_facts();
void set_screen_facts(const ScreenFacts& facts);

}  // namespace korvane::ui
