#pragma once

// Small circuits for the 3D view's tests: a ring of AI points, and a circuit line that carries
// widths on some of its points.

#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

#include "games/content.h"

namespace korvane::circuit::testing {

// n points round a circle of `radius` metres about the origin, evenly spaced, heights rising
// by `climb` metres over the first half and falling back over the second.
inline std::vector<AiPoint> ring_line(std::size_t n, float radius = 200.0f, float climb = 0.0f) {
    std::vector<AiPoint> out;
    const float step = 2.0f * std::numbers::pi_v<float> * radius / static_cast<float>(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(n);
        const float a = 2.0f * std::numbers::pi_v<float> * f;
        const float y = climb * (f < 0.5f ? 2.0f * f : 2.0f * (1.0f - f));
        out.push_back({radius * std::sin(a), y, radius * (1.0f - std::cos(a)), step * static_cast<float>(i)});
    }
    return out;
}

// A straight along +z, one point a metre.
inline std::vector<AiPoint> straight_line(std::size_t n) {
    std::vector<AiPoint> out;
    for (std::size_t i = 0; i < n; ++i) out.push_back({0.0f, 0.0f, static_cast<float>(i), static_cast<float>(i)});
    return out;
}

// Points at the given distances; each carries `width` (split evenly) unless it is 0.
inline CircuitLine line_with_widths(const std::vector<std::pair<float, float>>& distance_width) {
    CircuitLine line;
    for (const auto& [d, w] : distance_width) {
        CircuitPoint p;
        p.distance = d;
        if (w > 0.0f) p.has_widths = 1, p.w1 = w * 0.5f, p.w2 = w * 0.5f;
        line.points.push_back(p);
    }
    return line;
}

}  // namespace korvane::circuit::testing
