#include "ui/colour.h"

#include <algorithm>
#include <cmath>

namespace korvane::ui {
namespace {

std::uint8_t clamp_channel(float v) {
    if (!(v > 0.0f)) return 0;  // NaN too
    if (v >= 255.0f) return 255;
    return static_cast<std::uint8_t>(v);
}

std::uint8_t mix_channel(std::uint8_t a, std::uint8_t b, float t) {
    return clamp_channel(static_cast<float>(a) * (1.0f - t) + static_cast<float>(b) * t + 0.5f);
}

std::uint8_t fade_channel(std::uint8_t c, float factor) {
    return clamp_channel(std::round(static_cast<float>(c) * factor));
}

}  // namespace

Rgba8 mix_colour(Rgba8 a, Rgba8 b, float t) {
    return {mix_channel(a.r, b.r, t), mix_channel(a.g, b.g, t), mix_channel(a.b, b.b, t),
            mix_channel(a.a, b.a, t)};
}

Rgba8 faded(Rgba8 c, float factor) {
    return {fade_channel(c.r, factor), fade_channel(c.g, factor), fade_channel(c.b, factor),
            fade_channel(c.a, factor)};
}

Rgba8 scaled_with_alpha(Rgba8 c, float factor, std::uint8_t alpha) {
    auto ch = [factor](std::uint8_t v) { return clamp_channel(static_cast<float>(v) * factor + 0.5f); };
    return {ch(c.r), ch(c.g), ch(c.b), alpha};
}

}  // namespace korvane::ui
