#pragma once

// The colour words a screen document colours its marks with, and the one rule that colours a
// reading against its target window (good inside, warning a little outside, alarm far
// outside). Pure: the caller hands in the look's colours and the motion state as they stand,
// so the same rule serves the built-in screens and the screen language.
//
//   kvl::LookColours look = ...;                 // from the active look, or the defaults
//   kvl::Colour c = kvl::band_colour(92.0f, {80.0f, 100.0f}, 5.0f, look, {});
//   kvl::Colour w = kvl::colour_word(kvl::ColourWord::Warning, look);

#include <cstdint>

#include "base/palette.h"
#include "look/look_colours.h"

namespace korvane::kvl {

// 8-bit RGBA, premultiplied by alpha (the toolkit's colour form).
struct Colour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend constexpr bool operator==(Colour, Colour) = default;
};

constexpr Colour opaque(std::uint32_t rrggbb) {
    return {static_cast<std::uint8_t>((rrggbb >> 16) & 0xFF), static_cast<std::uint8_t>((rrggbb >> 8) & 0xFF),
            static_cast<std::uint8_t>(rrggbb & 0xFF), 255};
}

// What the rules read of the active look.
using korvane::LookColours;

// The motion settings and the frame clock, for the alarm colour's breathing.
struct Breath {
    bool motion_on = false;
    bool breathing = false;
    float strength = 0.0f;  // 0 counts as full strength's 0.15 pulse
    double clock_s = 0.0;
};

enum class ColourWord : std::uint8_t { Accent, Highlight, Good, Warning, Alarm, Text, Dim };

// The colour of a word, opaque. A document's `accent` is the look's highlight (its accent
// under one colour) and its `highlight` the look's accent, so a document's own emphasis stands
// apart from the program's headings.
Colour colour_word(ColourWord word, const LookColours& look);

struct BandWindow {
    float lo = 0.0f;
    float hi = 0.0f;
    bool high_exclusive = false;  // hi itself counts as outside
};

// A value at or below 0 is "no reading": a muted blend of background and text. Inside the
// window good; outside by no more than the tolerance (or by an unknown distance) warning;
// farther alarm. Never fails.
Colour band_colour(float value, BandWindow window, float tolerance, const LookColours& look, const Breath& breath);

// The alarm colour's pulse factor at this moment: 1 while it does not breathe.
float breath_pulse(const Breath& breath);

}  // namespace korvane::kvl
