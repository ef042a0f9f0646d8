#pragma once

#include <string>

namespace korvane {

// One saved formula line: a channel of the user's own or of a pack.
struct Saved {
    std::string name;
    std::string unit;  // empty when the line has none
    std::string formula;
};

}  // namespace korvane
