#pragma once

// Columns side by side across the available width, tops aligned. The row is as tall as its
// tallest column; nothing is kept between frames, so a shorter column is never stretched.
// Each column is a group whose right edge bounds what is drawn in it (panels take its width).
//
//   equal_columns({[&] { left(); }, [&] { middle(); }, [&] { right(); }});
//   sized_columns({230.0f, 0.0f}, 10.0f, {[&] { chooser(); }, [&] { plots(); }});

#include <functional>
#include <initializer_list>
#include <span>

namespace korvane {

// Equal widths with the toolkit's item spacing between them.
void equal_columns(std::initializer_list<std::function<void()>> columns);
// The same for a count known only when drawing.
void equal_column_list(std::span<const std::function<void()>> columns);

// The given widths, `spacing` apart; a width of 0 takes what the others leave.
void sized_columns(std::initializer_list<float> widths, float spacing,
                   std::initializer_list<std::function<void()>> columns);

}  // namespace korvane
