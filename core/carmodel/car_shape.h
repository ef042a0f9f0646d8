#pragma once

// A car seen from above, derived from the game's model of it: the outline, a few horizontal
// cross-sections, its size and where its wheels are. Points are (x, z) in the model's
// metres: x across the car, z along it.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace korvane {

using ShapePoint = std::array<float, 2>;

struct Wheel {
    ShapePoint at{};                 // the wheel's centre
    std::optional<float> radius_m;   // only when plausible, 0.2 to below 0.6
    std::optional<float> width_m;    // only when plausible, 0.1 to below 0.6
};

struct CarShape {
    std::vector<ShapePoint> outline;  // closed, mirror-symmetric about x = 0
    std::vector<std::vector<ShapePoint>> sections;  // low to high, 0 to 3 of them
    float length_m = 0.0f;
    float width_m = 0.0f;
    float height_m = 0.0f;
    std::optional<std::array<Wheel, 4>> wheels;  // left front, right front, left rear, right rear
    std::string source;                          // the model file's name
};

}  // namespace korvane
