// The current lap's colours on the 3D circuit: the ramp, each channel's place on it, the
// lap points' positions and widths, the read-out card and the legend's words.

#include "circuit/circuit_colours.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kvl/eval.h"
#include "src/circuit/circuit_fixtures.h"
#include "ui/look.h"

namespace korvane::circuit {
namespace {

constexpr ui::Rgba8 k_accent = ui::builtin_accent;        // 0, 180, 255
constexpr ui::Rgba8 k_good = ui::builtin_good;            // 63, 208, 127
constexpr ui::Rgba8 k_highlight = ui::builtin_highlight;  // 255, 165, 0

// A formula "speed - best(speed)" whose best lap ran at 100 km/h all the way round.
kvl::Formula against_a_steady_best() {
    kvl::Formula f = fresh_circuit_view().against_best.value();
    std::vector<Sample> best(101);
    for (std::size_t i = 0; i < best.size(); ++i) {
        best[i].distance = static_cast<float>(i) / 100.0f;
        best[i].speed = 100.0f;
    }
    kvl::prepare_lap_values(f, {}, best, best);
    return f;
}

Sample sample(float distance, float speed, float gas = 0.0f, float brake = 0.0f, std::int32_t gear = 3) {
    Sample s;
    s.distance = distance;
    s.speed = speed;
    s.gas = gas;
    s.brake = brake;
    s.gear = gear;
    return s;
}

class OneColourLook : public ::testing::Test {
protected:
    ~OneColourLook() override { ui::active_look().one_colour = false; }
};

TEST_F(OneColourLook, RampRunsAccentGoodHighlightTruncatedAndEndsOnAccentWithOneColour) {
    struct Case {
        float t;
        ui::Rgba8 colour;
    };
    const Case cases[] = {
        {0.0f, k_accent}, {0.5f, k_good}, {1.0f, k_highlight}, {-3.0f, k_accent}, {9.0f, k_highlight}, {NAN, k_accent},
        // Halfway from accent to good: 31.5, 194, 191 — truncated, not rounded.
        {0.25f, ui::rgb(31, 194, 191)},
    };
    for (const Case c : cases) EXPECT_EQ(channel_ramp(c.t), c.colour) << c.t;
    ui::active_look().one_colour = true;
    EXPECT_EQ(channel_ramp(1.0f), k_accent);
    EXPECT_EQ(channel_ramp(0.0f), k_accent);
    EXPECT_EQ(channel_ramp(0.5f), k_good);
}

TEST(LapLineValue, EachChannelOnTheRamp) {
    const kvl::Formula best = against_a_steady_best();
    struct Case {
        ColourBy by;
        Sample s;
        float road_height;
        const kvl::Formula* formula;
        float value;
    };
    const Case cases[] = {
        // ±10 km/h against the best spans the ramp; equal sits in the middle; without a best, the middle.
        {ColourBy::AgainstBest, sample(0.5f, 110.0f), 0.0f, &best, 1.0f},
        {ColourBy::AgainstBest, sample(0.5f, 90.0f), 0.0f, &best, 0.0f},
        {ColourBy::AgainstBest, sample(0.5f, 100.0f), 0.0f, &best, 0.5f},
        {ColourBy::AgainstBest, sample(0.5f, 130.0f), 0.0f, &best, 1.0f},
        {ColourBy::AgainstBest, sample(0.5f, 105.0f), 0.0f, &best, 0.75f},
        {ColourBy::AgainstBest, sample(0.5f, 130.0f), 0.0f, nullptr, 0.5f},
        {ColourBy::Speed, sample(0.5f, 150.0f), 0.0f, nullptr, 0.75f},
        {ColourBy::Speed, sample(0.5f, -5.0f), 0.0f, nullptr, 0.0f},
        {ColourBy::Throttle, sample(0.5f, 0.0f, 0.4f), 0.0f, nullptr, 0.4f},
        {ColourBy::Brake, sample(0.5f, 0.0f, 0.0f, 1.5f), 0.0f, nullptr, 1.0f},
        {ColourBy::Gear, sample(0.5f, 0.0f, 0.0f, 0.0f, 4), 0.0f, nullptr, 0.5f},
        {ColourBy::Gear, sample(0.5f, 0.0f, 0.0f, 0.0f, 8), 0.0f, nullptr, 1.0f},
        {ColourBy::Gear, sample(0.5f, 0.0f, 0.0f, 0.0f, 11), 0.0f, nullptr, 1.0f},
        {ColourBy::Gear, sample(0.5f, 0.0f, 0.0f, 0.0f, 0), 0.0f, nullptr, 0.0f},
        {ColourBy::Gear, sample(0.5f, 0.0f, 0.0f, 0.0f, -1), 0.0f, nullptr, 0.0f},
        {ColourBy::Height, sample(0.5f, 0.0f), 0.3f, nullptr, 0.3f},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_NEAR(lap_line_value(c.by, c.s, 200.0f, c.road_height, c.formula), c.value, 1e-5f) << i;
    }
    // A lap driven at 0 km/h throughout: the top speed counts as 1 and every point sits at the bottom.
    EXPECT_FLOAT_EQ(lap_line_value(ColourBy::Speed, sample(0.5f, 0.0f), 1.0f, 0.0f, nullptr), 0.0f);
}

TEST(LapLinePoint, OnItsOwnMapPositionAtTheRoadsHeightAndAsWideAsTheRoad) {
    const auto line = testing::ring_line(64, 200.0f, 10.0f);
    CircuitView view;
    view.colour_by = ColourBy::Speed;
    const CircuitProjection p =
        build_projection({line, nullptr, {}, {CameraMode::Orbit, std::nullopt, 0.0f, 0.0f, 1.0f}, {800, 600}});
    // No map position: the road's centre at its lap fraction.
    const Sample centre = sample(0.25f, 100.0f);
    const auto on_road = circuit_point_at(p, 0.25f);
    const auto a = lap_line_point(p, view, centre, 200.0f);
    ASSERT_TRUE(a && on_road);
    EXPECT_EQ(a->at, on_road->first);
    EXPECT_EQ(a->colour, channel_ramp(0.5f));
    const ProjectedSection& s = p.road_sections[*section_at(p, 0.25f)];
    EXPECT_NEAR(a->width, std::hypot(s.outer_left.x - s.outer_right.x, s.outer_left.y - s.outer_right.y), 1e-3f);
    // Its own map position, 5 m across: projected at the road's height there.
    Sample own = centre;
    own.x = line[16].x + 5.0f;
    own.y = line[16].z;
    const auto b = lap_line_point(p, view, own, 200.0f);
    ASSERT_TRUE(b);
    const auto expected = project_point(p, {own.x, on_road->second * p.height_range, own.y});
    EXPECT_NEAR(b->at.x, expected->x, 1e-3f);
    EXPECT_NEAR(b->at.y, expected->y, 1e-3f);
    EXPECT_NE(b->at, a->at);
    // The road there not in front of the free camera: no position at all.
    FreeCamera away;
    away.position = {0, 3, 0};
    away.yaw = 270.0f;  // facing away from the ring's first quarter
    const CircuitProjection behind =
        build_projection({line, nullptr, {}, {CameraMode::Free, away, 30, 55, 1}, {800, 600}});
    EXPECT_FALSE(lap_line_point(behind, view, centre, 200.0f));
    EXPECT_EQ(mean_colour(ui::rgb(0, 10, 255), ui::rgb(1, 20, 0)), (ui::Rgba8{1, 15, 128, 255}));
}

TEST(Readout, LinesForTheSampleUnderThePointer) {
    const kvl::Formula best = against_a_steady_best();
    struct Case {
        Sample s;
        const kvl::Formula* formula;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {sample(0.5f, 97.66f, 0.5f, 0.5f, 4), &best,
         {"98 km/h", "gear 4", "throttle 50 %", "50 % round the lap", "-2.3 km/h on your best here"}},
        {sample(0.5f, 100.04f, 0.0f, 0.8f, -1), &best,
         {"100 km/h", "gear 0", "brake 80 %", "50 % round the lap", "+0.0 km/h on your best here"}},
        {sample(0.126f, 212.0f, 1.0f, 0.0f, 6), nullptr, {"212 km/h", "gear 6", "throttle 100 %", "13 % round the lap"}},
    };
    for (const Case& c : cases) EXPECT_EQ(readout_lines(c.s, c.formula), c.lines);
    // No best lap yet: the formula's value cannot be had and there is no fifth line.
    kvl::Formula empty = fresh_circuit_view().against_best.value();
    EXPECT_EQ(readout_lines(sample(0.5f, 100.0f), &empty).size(), 4u);

    const std::vector<std::string> lines = {"98 km/h", "50 % round the lap"};
    const ReadoutCard card = readout_card({100, 200}, lines, 1.0f);
    EXPECT_EQ(card.min, (Vec2{112, 188}));
    EXPECT_FLOAT_EQ(card.size.x, 18.0f * 11.0f * 0.62f + 16.0f);
    EXPECT_FLOAT_EQ(card.size.y, 2.0f * 15.0f + 8.0f);
    const ReadoutCard unscaled = readout_card({0, 0}, lines, 0.0f);
    EXPECT_FLOAT_EQ(unscaled.line_height, 15.0f);
    const ReadoutCard large = readout_card({0, 0}, lines, 1.32f);
    EXPECT_FLOAT_EQ(large.text_size, 11.0f * 1.32f);
    EXPECT_FLOAT_EQ(large.size.y, 2.0f * (11.0f * 1.32f + 4.0f) + 8.0f);
}

TEST(Legend, WordsForEachEndAndTheClimb) {
    struct Case {
        ColourBy by;
        std::string_view left, right;
    };
    const Case cases[] = {{ColourBy::AgainstBest, "slower here", "quicker here"}, {ColourBy::Speed, "slowest", "fastest"},
                          {ColourBy::Throttle, "off it", "flat"},                 {ColourBy::Brake, "off them", "hard"},
                          {ColourBy::Gear, "first", "top"},                       {ColourBy::Height, "lowest", "highest"}};
    for (const Case c : cases) {
        const auto labels = legend_labels(c.by);
        ASSERT_TRUE(labels);
        EXPECT_EQ(labels->first, c.left);
        EXPECT_EQ(labels->second, c.right);
    }
    EXPECT_FALSE(legend_labels(ColourBy::Nothing));
    EXPECT_EQ(height_profile_text(23.6f), "24 m of climb, over the lap");
    EXPECT_EQ(height_profile_text(0.0f), "0 m of climb, over the lap");
}

}  // namespace
}  // namespace korvane::circuit
