#pragma once

// A number with its sign always shown, for readings that swing either side of zero
// ("+3.9°", "-0.42 g"). A value that rounds to zero shows as "+0…", never "-0…".

#include <string>

namespace korvane {

// `decimals` fixed decimals (0 to 6).
std::string signed_fixed(double value, int decimals);

}  // namespace korvane
