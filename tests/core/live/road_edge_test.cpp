#include "live/road_edge.h"

#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace korvane {
namespace {

// A straight line along +x with widths 3 (w1) and 7 (w2).
CircuitLine straight(std::size_t points, std::uint8_t side) {
    CircuitLine line;
    line.side = side;
    for (std::size_t i = 0; i < points; ++i) {
        CircuitPoint p;
        p.x = static_cast<float>(i) * 10.0f;
        p.dx = 1.0f;
        p.has_widths = 1;
        p.w1 = 3.0f;
        p.w2 = 7.0f;
        p.distance = p.x;
        line.points.push_back(p);
    }
    return line;
}

TEST(RoadEdges, NoneUntilTheSideIsKnownOrWithEightPointsOrFewer) {
    EXPECT_FALSE(collect_roadside_points(straight(20, 0)).has_value());
    EXPECT_FALSE(collect_roadside_points(straight(8, 1)).has_value());
    CircuitLine line = straight(12, 1);
    for (std::size_t i = 0; i < 4; ++i) line.points[i].has_widths = 0;
    EXPECT_FALSE(collect_roadside_points(line).has_value());  // 8 with widths
}

TEST(RoadEdges, TypicalWidthIsTheUpperMedianOfThePointsWithWidths) {
    auto points = [](std::initializer_list<std::pair<float, std::uint8_t>> widths) {
        std::vector<CircuitPoint> out;
        for (auto [w, tag] : widths) {
            CircuitPoint p;
            p.w1 = w * 0.25f;
            p.w2 = w * 0.75f;
            p.has_widths = tag;
            out.push_back(p);
        }
        return out;
    };
    struct Case {
        std::vector<CircuitPoint> points;
        std::optional<float> median;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {points({{12, 1}, {9, 1}, {11, 1}, {10, 1}}), 11.0f},  // even count: the upper middle
        {points({{12, 1}, {9, 1}, {10, 1}}), 10.0f},
        {points({{30, 0}, {8, 1}, {40, 0}}), 8.0f},  // untagged points are left out
        {points({{8, 0}, {9, 2}}), std::nullopt},
        {points({}), std::nullopt},
        {points({{nan, 1}, {9, 1}}), 9.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(median_road_width(c.points), c.median);
}

TEST(RoadEdges, EachSideFlagPutsTheWidthsOnItsOwnSide) {
    const auto one = collect_roadside_points(straight(9, 1));
    ASSERT_TRUE(one.has_value());
    ASSERT_EQ(one->first.size(), 9u);
    // (−dy, dx) is +y here: side 1 puts w1 there and w2 on the other side.
    EXPECT_FLOAT_EQ(one->first[2][0], 20.0f);
    EXPECT_FLOAT_EQ(one->first[2][1], 3.0f);
    EXPECT_FLOAT_EQ(one->second[2][1], -7.0f);
    const auto two = collect_roadside_points(straight(9, 2));
    ASSERT_TRUE(two.has_value());
    EXPECT_FLOAT_EQ(two->first[2][1], 7.0f);
    EXPECT_FLOAT_EQ(two->second[2][1], -3.0f);
}

std::vector<TelemetryPoint> driven_at(float offset) {
    std::vector<TelemetryPoint> lap;
    for (int i = 0; i < 200; ++i) {
        TelemetryPoint p;
        p.x = static_cast<float>(i);
        p.y = offset + 0.5f * std::sin(static_cast<float>(i));
        lap.push_back(p);
    }
    return lap;
}

TEST(RoadEdges, TheSideIsLearntFromWhereTheCarDroveAndThenKept) {
    // Driving 5 m to the left of the line only fits a road whose wider part is on the left.
    CircuitLine line = straight(30, 0);
    learn_circuit_side(line, driven_at(5.0f));
    EXPECT_EQ(line.side, 2);
    learn_circuit_side(line, driven_at(-5.0f));
    EXPECT_EQ(line.side, 2);

    CircuitLine other = straight(30, 0);
    learn_circuit_side(other, driven_at(-5.0f));
    EXPECT_EQ(other.side, 1);
    CircuitLine even = straight(30, 0);
    learn_circuit_side(even, driven_at(0.0f));
    EXPECT_EQ(even.side, 1);  // both fit: w1 is taken as the left

    CircuitLine far_away = straight(30, 0);
    learn_circuit_side(far_away, driven_at(500.0f));
    EXPECT_EQ(far_away.side, 0);  // nothing to tell from
}

}  // namespace
}  // namespace korvane
