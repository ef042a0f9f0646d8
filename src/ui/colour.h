#pragma once

// Colours of the kit: 8-bit RGBA in premultiplied form (a colour at N % opacity has every
// channel, alpha included, times N/100). Rules, look values and tests speak Rgba8; only the
// painter (ui/painter.h) turns it into ImGui's straight-alpha ImU32.
//
//   Rgba8 c = rgb(0, 180, 255);          // opaque
//   Rgba8 half = faded(c, 0.5f);         // 0,90,128,128
//   Rgba8 m = mix_colour(a, b, 0.25f);   // per channel, alpha too

#include <cstdint>

namespace korvane::ui {

struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend constexpr bool operator==(Rgba8, Rgba8) = default;
};

constexpr Rgba8 rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {r, g, b, 255}; }

// A look colour stored as 0xRRGGBB, taken opaque.
constexpr Rgba8 from_hex(std::uint32_t rrggbb) {
    return {static_cast<std::uint8_t>((rrggbb >> 16) & 0xFF),
            static_cast<std::uint8_t>((rrggbb >> 8) & 0xFF),
            static_cast<std::uint8_t>(rrggbb & 0xFF), 255};
}

inline constexpr Rgba8 white = {255, 255, 255, 255};
inline constexpr Rgba8 black = {0, 0, 0, 255};
inline constexpr Rgba8 transparent = {0, 0, 0, 0};

// Each channel a·(1−t) + b·t + 0.5, clamped to 0..255 and truncated; t is not clamped.
Rgba8 mix_colour(Rgba8 a, Rgba8 b, float t);

// Every channel, alpha included, times the factor, rounded to nearest, clamped: the
// premultiplied way of drawing a colour at a lower opacity.
Rgba8 faded(Rgba8 c, float factor);

// Every channel times the factor, plus 0.5, clamped and truncated, with the given alpha
// (the tinted card's fill and edge).
Rgba8 scaled_with_alpha(Rgba8 c, float factor, std::uint8_t alpha);

}  // namespace korvane::ui
