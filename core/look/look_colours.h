#pragma once

// The active look's colours as every reader takes them: the window's kit draws with them and
// the screen language's colour rules read them. The defaults are the built-in colours used
// while no look is active.

#include <cstdint>

#include "base/palette.h"

namespace korvane {

struct LookColours {
    bool present = false;
    // 0xRRGGBB, drawn opaque. The Terminal palette.
    std::uint32_t background = terminal_palette::background;
    std::uint32_t text = terminal_palette::text;
    std::uint32_t accent = terminal_palette::accent;
    std::uint32_t highlight = terminal_palette::highlight;
    std::uint32_t dim = terminal_palette::dim;
    std::uint32_t warning = terminal_palette::warning;
    std::uint32_t alarm = terminal_palette::alarm;
    std::uint32_t good = terminal_palette::good;
    bool one_colour = false;
    float loudness_factor = 1.0f;  // Quiet 0.72, Normal 1, Loud 1.25: verdict colours' strength; 0 counts as 1
};

}  // namespace korvane
