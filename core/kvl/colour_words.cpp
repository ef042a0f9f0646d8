#include "kvl/colour_words.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korvane::kvl {
namespace {

// x + 0.5, held to 0..255 and cut to a whole number; NaN gives 0.
std::uint8_t channel(float x) {
    float v = x + 0.5f;
    if (!(v > 0.0f)) return 0;
    if (v >= 255.0f) return 255;
    return static_cast<std::uint8_t>(v);
}

Colour weighted(Colour c, float f) {
    return {channel(static_cast<float>(c.r) * f), channel(static_cast<float>(c.g) * f),
            channel(static_cast<float>(c.b) * f), channel(255.0f * f)};
}

Colour pulsed(Colour c, float p) {
    return {channel(static_cast<float>(c.r) * p), channel(static_cast<float>(c.g) * p),
            channel(static_cast<float>(c.b) * p), channel(static_cast<float>(c.a) * p)};
}

Colour no_reading(const LookColours& look) {
    Colour bg = opaque(look.background);
    Colour tx = opaque(look.text);
    auto mix = [](std::uint8_t b, std::uint8_t t) {
        return channel(static_cast<float>(b) * 0.55f + static_cast<float>(t) * 0.45f);
    };
    return {mix(bg.r, tx.r), mix(bg.g, tx.g), mix(bg.b, tx.b), 255};
}

}  // namespace

Colour colour_word(ColourWord word, const LookColours& look) {
    switch (word) {
        case ColourWord::Accent:
            return opaque(look.one_colour ? look.accent : look.highlight);
        case ColourWord::Highlight:
            return opaque(look.accent);
        case ColourWord::Good:
            return opaque(look.good);
        case ColourWord::Warning:
            return opaque(look.warning);
        case ColourWord::Alarm:
            return opaque(look.alarm);
        case ColourWord::Text:
            return opaque(look.text);
        case ColourWord::Dim:
            return opaque(look.dim);
    }
    return opaque(look.text);
}

float breath_pulse(const Breath& breath) {
    if (!breath.motion_on || !breath.breathing) return 1.0f;
    const float a = 0.15f * (breath.strength == 0.0f ? 1.0f : breath.strength);
    const double wave = std::sin(2.0 * std::numbers::pi * breath.clock_s / 2.5);
    return 1.0f - a * static_cast<float>(0.5 + 0.5 * wave);
}

Colour band_colour(float value, BandWindow window, float tolerance, const LookColours& look, const Breath& breath) {
    if (value <= 0.0f) return no_reading(look);

    const bool inside = window.lo <= value && (window.high_exclusive ? value < window.hi : value <= window.hi);
    bool alarm = false;
    Colour chosen;
    if (inside) {
        chosen = opaque(look.good);
    } else {
        // NaN (value or window) gives a NaN distance, which is not greater: warning.
        const float distance = value < window.lo ? window.lo - value : value - window.hi;
        alarm = distance > tolerance;
        chosen = opaque(alarm ? look.alarm : look.warning);
    }

    const float f = look.loudness_factor == 0.0f ? 1.0f : look.loudness_factor;
    chosen = weighted(chosen, f);
    if (alarm) {
        const float p = breath_pulse(breath);
        if (p < 1.0f) chosen = pulsed(chosen, p);
    }
    return chosen;
}

}  // namespace korvane::kvl
