#pragma once

// The built-in Terminal colours (0xRRGGBB), used while no look is active. One table, so the
// window's look and the rules that colour readings start from the same colours.

#include <cstdint>

namespace korvane::terminal_palette {

inline constexpr std::uint32_t background = 0x0a0a0f;
inline constexpr std::uint32_t text = 0xdcdce6;
inline constexpr std::uint32_t accent = 0x00b4ff;
inline constexpr std::uint32_t highlight = 0xffa500;
inline constexpr std::uint32_t dim = 0x3c465a;
inline constexpr std::uint32_t warning = 0xffdc32;
inline constexpr std::uint32_t alarm = 0xff3232;
inline constexpr std::uint32_t good = 0x3fd07f;

}  // namespace korvane::terminal_palette
