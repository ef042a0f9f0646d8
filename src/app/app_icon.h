#pragma once

// The window icon, drawn in code in the built-in colours (no look is active
// when the window opens): a dark rounded square with a terminal prompt and the
// "KV" monogram.

#include <array>
#include <cstdint>

namespace korvane {

inline constexpr int k_icon_size = 64;

// RGBA, 8 bits a channel, rows from the top, not premultiplied.
using IconPixels = std::array<std::uint8_t, k_icon_size * k_icon_size * 4>;

IconPixels draw_app_icon();

}  // namespace korvane
