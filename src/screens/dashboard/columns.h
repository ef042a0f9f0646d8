#pragma once

// Equal columns side by side across the available width, with the toolkit's item spacing
// between them. The row is as tall as its tallest column; nothing is kept between frames,
// so a shorter column is never stretched.
//
//   equal_columns({[&] { left(); }, [&] { middle(); }, [&] { right(); }});

#include <functional>
#include <initializer_list>

namespace korvane {

void equal_columns(std::initializer_list<std::function<void()>> columns);

}  // namespace korvane
