#pragma once

// The road's two edges from the circuit line, once it is known which side of the line
// each of its widths lies on; and learning that side from one lap of driving.

#include <array>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "games/content.h"
#include "telemetry/sample.h"

namespace korvane {

using MapPoints = std::vector<std::array<float, 2>>;

// None while the side is not known or when no more than 8 points carry widths.
std::optional<std::pair<MapPoints, MapPoints>> collect_roadside_points(const CircuitLine& line);

// The road's typical width: the median of left + right over the points that carry widths (the
// upper middle value for an even count); none when no point does.
std::optional<float> median_road_width(std::span<const CircuitPoint> points);

// Decides the side flag from one full lap's positions: the side under which more of
// the car's positions fall on the road wins (w1 on the left when it is a tie). Does
// nothing once the side is known, or when the line or the lap has too little to tell.
void learn_circuit_side(CircuitLine& line, std::span<const TelemetryPoint> lap);

}  // namespace korvane
