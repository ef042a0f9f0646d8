#pragma once

// The program's own push button, painted by hand so it looks the same under every look: a
// square box with a 1 px accent edge and a 13 px monospace caption, 8.2 px a character + 26
// wide and 30 high whatever the text scale. Primary: accent fill, black caption. Secondary:
// the theme's widget fill, accent caption. Hovering lightens the fill toward white.
//
//   if (widgets::button("SAVE", false)) save();

#include <cstddef>
#include <string_view>

namespace korvane::widgets {

// Unicode scalar values of UTF-8 text (a byte that does not continue a character counts one).
std::size_t character_count(std::string_view utf8);
float button_width(std::string_view caption);
inline constexpr float button_height = 30.0f;

// True in the frame it is clicked with the primary pointer button.
bool button(std::string_view caption, bool secondary);

}  // namespace korvane::widgets
