#pragma once

// The colour roles that figures name and the drawing turns into the active look's colours,
// so a pure "what to show" computation never holds a colour of its own.

#include <cstdint>

#include "ui/colour.h"

namespace korvane {
namespace ui {

enum class Tone : std::uint8_t { Text, Weak, White, Emphasis, Accent, Good, Warning, Alarm };

// The role's colour in the active look.
Rgba8 tone_colour(Tone tone);

}  // namespace ui

using ui::Tone;

}  // namespace korvane
