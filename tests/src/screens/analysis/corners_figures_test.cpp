#include "screens/analysis/corners_figures.h"

#include <cmath>
#include <array>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

namespace korvane {
namespace {

TEST(CornersPage, DeltaShadesFollowTheTruncatedProduct) {
    struct Case {
        float difference;
        float factor;
        DeltaShade shade;
    };
    const Case cases[] = {
        {30.0f, k_ms_factor, DeltaShade::Neutral},   {31.0f, k_ms_factor, DeltaShade::Loss},
        {-31.0f, k_ms_factor, DeltaShade::Gain},     {31.9f, k_ms_factor, DeltaShade::Loss},
        {-3.0f, k_kmh_factor, DeltaShade::Neutral},  {-3.2f, k_kmh_factor, DeltaShade::Loss},
        {3.2f, k_kmh_factor, DeltaShade::Gain},      {-0.32f, k_g_factor, DeltaShade::Loss},
        {-0.2f, k_g_factor, DeltaShade::Neutral},
        // 3.1 km/h slower, worked out from two speeds, is a hair under 31 in 32-bit floats: still grey.
        {100.0f - 103.1f, k_kmh_factor, DeltaShade::Neutral},
        {-3.1f, k_kmh_factor, DeltaShade::Loss},
        {std::nanf(""), k_ms_factor, DeltaShade::Neutral},
    };
    for (const Case& c : cases) EXPECT_EQ(delta_shade(c.difference, c.factor), c.shade) << c.difference;
}

std::vector<CornerComparison> losses(std::initializer_list<std::int32_t> ms) {
    std::vector<CornerComparison> out;
    for (std::int32_t d : ms) {
        CornerComparison c;
        c.ours.number = out.size() + 1;
        c.delta_ms = d;
        out.push_back(c);
    }
    return out;
}

TEST(CornersPage, CostlyCornersAboveFiftyLargestFirstAtMostEight) {
    EXPECT_TRUE(costly_corners(losses({50, -200, 0})).empty());
    EXPECT_EQ(costly_corners(losses({50, 51})), (std::vector<std::size_t>{1}));
    EXPECT_EQ(costly_corners(losses({60, 300, 90, 300, 55, 70, 80, 100, 110, 65})),
              (std::vector<std::size_t>{1, 3, 8, 7, 2, 6, 5, 9}));  // equal losses keep lap order

    EXPECT_FLOAT_EQ(costly_bar_fraction(300, 300), 1.0f);
    EXPECT_FLOAT_EQ(costly_bar_fraction(30, 300), 0.1f);
    EXPECT_FLOAT_EQ(costly_bar_fraction(3, 300), 0.05f);
    EXPECT_FLOAT_EQ(costly_bar_fraction(60, 0), 1.0f);
}

CornerComparison with_reference() {
    CornerComparison c;
    c.ours.number = 4;
    c.ours.positive_side = true;
    c.ours.entry_speed = 180.0f, c.ours.min_speed = 96.8f, c.ours.exit_speed = 150.0f;
    c.ours.brake_point = 0.2002f;
    c.ours.braking = BrakingZone{0.2002f, 0.2102f, 1.5f, 450};
    CornerFigures r = c.ours;
    r.entry_speed = 183.2f, r.min_speed = 96.0f, r.exit_speed = 146.8f;
    r.brake_point = 0.2f;
    r.braking = BrakingZone{0.2f, 0.208f, 1.82f, 200};
    c.reference = r;
    c.delta_ms = 482;
    return c;
}

TEST(CornersPage, AgainstTheReferenceCells) {
    const CornerComparison c = with_reference();
    EXPECT_EQ(corner_label(c.ours, true), "T4 →");
    EXPECT_EQ(corner_label(c.ours, false), "T4");
    using K = CornerCell::Kind;
    const std::vector<CornerCell> cells = against_reference_cells(c, 3000.0f);
    const std::vector<CornerCell> expected{
        {"+0.482", K::Shaded, DeltaShade::Loss},  {"-3", K::Shaded, DeltaShade::Loss},
        {"+1", K::Shaded, DeltaShade::Neutral},   {"+3", K::Shaded, DeltaShade::Gain},
        {"+1 m", K::Body, DeltaShade::Neutral},   {"-0.32 g", K::Shaded, DeltaShade::Loss},
        {"+6 m", K::Body, DeltaShade::Neutral},   {"+0.25 s", K::Body, DeltaShade::Neutral},
    };
    EXPECT_EQ(cells, expected);
    // 0.6 m later: the column shows +1 m, but the bar carries no note.
    EXPECT_EQ(costly_bar_text(c, 3000.0f), "+0.482");
    EXPECT_EQ(costly_bar_text(c, 10000.0f), "+0.482   braking +2 m");

    // The lap being driven: no metres.
    const std::vector<CornerCell> unmeasured = against_reference_cells(c, 0.0f);
    EXPECT_EQ(unmeasured[4].kind, K::Missing);
    EXPECT_EQ(unmeasured[6].kind, K::Missing);
    EXPECT_EQ(unmeasured[5].kind, K::Shaded);
    EXPECT_EQ(costly_bar_text(c, 0.0f), "+0.482");

    // A difference that rounds to nothing reads +0, not -0.
    CornerComparison close = c;
    close.ours.entry_speed = close.reference->entry_speed - 0.3f;
    close.ours.brake_point = *close.reference->brake_point - 0.0001f;
    close.ours.braking->peak_decel_g = close.reference->braking->peak_decel_g - 0.001f;
    const std::vector<CornerCell> near = against_reference_cells(close, 3000.0f);
    EXPECT_EQ(near[1].text, "+0");
    EXPECT_EQ(near[4].text, "+0 m");
    EXPECT_EQ(near[5].text, "+0.00 g");

    CornerComparison alone = c;
    alone.reference.reset();
    EXPECT_EQ(against_reference_cells(alone, 3000.0f), std::vector<CornerCell>(8));
    EXPECT_EQ(signed_seconds(-31), "-0.031");
    EXPECT_EQ(signed_seconds(0), "+0.000");
}

// Samples at 0.10, 0.11, … through the given positions.
std::vector<TelemetryPoint> path(std::initializer_list<std::array<float, 2>> at) {
    std::vector<TelemetryPoint> out;
    for (const auto& xy : at) {
        TelemetryPoint p;
        p.distance = 0.1f + 0.01f * static_cast<float>(out.size());
        p.x = xy[0];
        p.y = xy[1];
        out.push_back(p);
    }
    return out;
}

TEST(CornersPage, ThroughEachCornerCells) {
    CornerFigures c;
    c.start = 0.1f, c.apex = 0.02f, c.end = 0.5f;
    c.entry_speed = 180.4f, c.min_speed = 90.5f, c.exit_speed = 150.6f, c.peak_lat_g = 2.345f;
    c.throttle_after_apex_ms = 1234;
    const std::vector<TrackSection> sections{{"Curva Grande", 0.2f, 0.3f}, {"Parabolica", 0.95f, 0.05f}};
    // East, then a sample that did not move (skipped), then north: a quarter turn.
    std::vector<TelemetryPoint> turn = path({{0, 0}, {10, 0}, {20, 0}, {20, 0}, {20, 10}, {20, 20}});
    const std::vector<CornerCell> cells = through_corner_cells(c, sections, turn);
    ASSERT_EQ(cells.size(), 7u);
    EXPECT_EQ(cells[0].text, "Parabolica");
    EXPECT_EQ(cells[1].text, "180");
    EXPECT_EQ(cells[2].text, "90");  // halves to even
    EXPECT_EQ(cells[3].text, "151");
    EXPECT_EQ(cells[4].text, "2.35");
    EXPECT_EQ(cells[5].text, "90°");
    EXPECT_EQ(cells[6].text, "+1.23 s");

    // Left or right, the angle is how far the car turned; dead straight is 0; four samples are too few.
    for (TelemetryPoint& p : turn) p.y = -p.y;
    EXPECT_NEAR(*corner_angle(c, turn), 90.0f, 0.01f);
    std::vector<TelemetryPoint> straight = path({{0, 0}, {0, 5}, {0, 10}, {0, 15}, {0, 20}});
    EXPECT_NEAR(*corner_angle(c, straight), 0.0f, 1e-4f);
    straight.resize(4);
    EXPECT_EQ(corner_angle(c, straight), std::nullopt);
    // Past ±180° the turns still add up, as round a hairpin; samples outside the corner are left out.
    EXPECT_NEAR(*corner_angle(c, path({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}})), 270.0f, 0.01f);
    c.end = 0.13f;
    EXPECT_EQ(corner_angle(c, path({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}})), std::nullopt);
    c.end = 0.5f;

    c.apex = 0.5f;
    c.throttle_after_apex_ms.reset();
    const std::vector<CornerCell> plain = through_corner_cells(c, sections, straight);
    EXPECT_EQ(plain[0].kind, CornerCell::Kind::Missing);
    EXPECT_EQ(plain[5].kind, CornerCell::Kind::Missing);
    EXPECT_EQ(plain[6].kind, CornerCell::Kind::Missing);
}

}  // namespace
}  // namespace korvane
