// Ear clipping of concave outlines of either winding, degenerate ones included.

#include <gtest/gtest.h>

#include <vector>

#include "support/polygon_checks.h"
#include "ui/triangulate.h"

namespace korvane::ui {
namespace {

using testing::expect_fills;
using testing::triangles_area;

TEST(Triangulate, EarClippingFillsConcaveOutlinesOfEitherWinding) {
    // An L shape, a comb with deep notches, and a bottle, each both ways round.
    const std::vector<std::vector<Vec2>> shapes{
        {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}},
        {{0, 0}, {9, 0}, {9, 9}, {7, 9}, {7, 2}, {5, 2}, {5, 9}, {3, 9}, {3, 2}, {1, 2}, {1, 9}, {0, 9}},
        {{4, 0}, {6, 0}, {6, 3}, {9, 5}, {9, 14}, {1, 14}, {1, 5}, {4, 3}},
    };
    for (const auto& shape : shapes) {
        expect_fills(shape, triangulate(shape));
        const std::vector<Vec2> reversed(shape.rbegin(), shape.rend());
        expect_fills(reversed, triangulate(reversed));
    }

    // A point on a straight edge adds no triangle of its own.
    const std::vector<Vec2> with_straight{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_NEAR(triangles_area(with_straight, triangulate(with_straight)), 100.0f, 1e-3f);

    EXPECT_TRUE(triangulate(std::vector<Vec2>{{0, 0}, {1, 1}}).empty());
    EXPECT_EQ(triangulate(std::vector<Vec2>{{0, 0}, {1, 0}, {0, 1}}).size(), 3u);
    // A bow tie crosses itself: every point still ends in a triangle, and it ends.
    const std::vector<Vec2> bow{{0, 0}, {10, 10}, {10, 0}, {0, 10}};
    EXPECT_EQ(triangulate(bow).size(), 6u);
}

}  // namespace
}  // namespace korvane::ui
