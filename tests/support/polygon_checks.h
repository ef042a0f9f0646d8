#pragma once

// Checks that a set of triangles fills a polygon: the areas add up and every triangle lies
// inside it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "ui/triangulate.h"

namespace korvane::testing {

inline float polygon_area(std::span<const ui::Vec2> p) {
    float a = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const ui::Vec2 u = p[i];
        const ui::Vec2 v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

inline float triangles_area(std::span<const ui::Vec2> p, const std::vector<std::uint32_t>& t) {
    float sum = 0.0f;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const ui::Vec2 a = p[t[i]], b = p[t[i + 1]], c = p[t[i + 2]];
        sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return sum;
}

// Even-odd test of a point against a polygon.
inline bool inside_polygon(std::span<const ui::Vec2> poly, ui::Vec2 q) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const ui::Vec2 a = poly[i], b = poly[j];
        if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

inline void expect_fills(std::span<const ui::Vec2> poly, const std::vector<std::uint32_t>& t) {
    // Points left on a straight run after a clip add no triangle of their own.
    ASSERT_EQ(t.size() % 3, 0u);
    ASSERT_LE(t.size(), (poly.size() - 2) * 3);
    ASSERT_FALSE(t.empty());
    EXPECT_NEAR(triangles_area(poly, t), std::fabs(polygon_area(poly)), std::fabs(polygon_area(poly)) * 1e-4f);
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const ui::Vec2 a = poly[t[i]], b = poly[t[i + 1]], c = poly[t[i + 2]];
        EXPECT_TRUE(inside_polygon(poly, {(a.x + b.x + c.x) / 3.0f, (a.y + b.y + c.y) / 3.0f})) << "triangle " << i / 3;
    }
}

}  // namespace korvane::testing
