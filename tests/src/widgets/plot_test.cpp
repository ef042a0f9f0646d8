// The plot arithmetic and the texts of the lap plot, engine curves and friction circle,
// without a window.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "telemetry/catalogue.h"
#include "ui/look.h"
#include "widgets/plot_lap.h"
#include "widgets/plot_small.h"
#include "widgets/plot_view.h"

namespace korvane::widgets {
namespace {

Sample at(float distance, std::int32_t time_ms = 0) {
    Sample s;
    s.distance = distance;
    s.time_ms = time_ms;
    return s;
}

TEST(PlotView, AutomaticRangeJoinsDataAndTheRangeThatMustShow) {
    EXPECT_EQ(automatic_range(std::nullopt, PlotRange{0, 1}), (PlotRange{0, 1}));
    EXPECT_EQ(automatic_range(PlotRange{-2, 0.5}, PlotRange{0, 1}), (PlotRange{-2, 1}));
    EXPECT_EQ(automatic_range(std::nullopt, std::nullopt), (PlotRange{0, 1}));
    // A flat line still gets an axis around it.
    EXPECT_EQ(automatic_range(PlotRange{3, 3}, std::nullopt), (PlotRange{2.5, 3.5}));

    std::optional<PlotRange> r;
    for (double v : {2.0, std::numeric_limits<double>::quiet_NaN(), -1.0, std::numeric_limits<double>::infinity()}) {
        extend_range(r, v);
    }
    EXPECT_EQ(r, (PlotRange{-1, 2}));
}

TEST(PlotView, ZoomKeepsThePointedValueAndPanFollowsThePointer) {
    PlotRange z = zoom_range(PlotRange{0, 1}, 0.25, 0.5);
    EXPECT_DOUBLE_EQ(z.min, 0.125);
    EXPECT_DOUBLE_EQ(z.max, 0.625);
    // Zooming back out by the inverse returns the range.
    PlotRange back = zoom_range(z, 0.25, 2.0);
    EXPECT_DOUBLE_EQ(back.min, 0.0);
    EXPECT_DOUBLE_EQ(back.max, 1.0);
    // Nonsense factors and a range too thin for doubles leave the view alone.
    EXPECT_EQ(zoom_range(PlotRange{0, 1}, 0.5, 0.0), (PlotRange{0, 1}));
    EXPECT_EQ(zoom_range(PlotRange{0, 1}, std::nan(""), 0.5), (PlotRange{0, 1}));
    EXPECT_EQ(zoom_range(PlotRange{1, 1 + 1e-13}, 1, 1e-6), (PlotRange{1, 1 + 1e-13}));

    // Dragging 100 px right on a 400 px axis showing 0..1 moves the view a quarter left.
    PlotRange p = pan_range(PlotRange{0, 1}, 200, 300, 400);
    EXPECT_DOUBLE_EQ(p.min, -0.25);
    EXPECT_DOUBLE_EQ(p.max, 0.75);
}

TEST(PlotView, EqualScalesWidenTheDenserAxisAboutItsCentre) {
    const struct {
        PlotBounds in;
        double w, h;
        PlotBounds out;
    } cases[] = {
        // 4 units over 400 px across, 4 over 200 px up: x has more pixels a unit and widens.
        {{{-2, 2}, {-2, 2}}, 400, 200, {{-4, 4}, {-2, 2}}},
        {{{0, 2}, {-2, 2}}, 100, 100, {{-1, 3}, {-2, 2}}},
        {{{0, 4}, {0, 1}}, 200, 100, {{0, 4}, {-0.5, 1.5}}},
        {{{0, 1}, {0, 1}}, 300, 300, {{0, 1}, {0, 1}}},
        {{{0, 1}, {0, 1}}, 0, 300, {{0, 1}, {0, 1}}},  // no area: as it was
    };
    for (const auto& c : cases) {
        const PlotBounds b = equal_scale_bounds(c.in, c.w, c.h);
        EXPECT_EQ(b, c.out) << c.w << "x" << c.h;
    }
}

TEST(PlotView, TicksFallOnRoundStepsAndLabelsCarryTheDecimalsTheStepNeeds) {
    std::vector<double> t = axis_ticks(PlotRange{0, 1}, 10);
    ASSERT_EQ(t.size(), 11u);
    EXPECT_DOUBLE_EQ(t.front(), 0.0);
    EXPECT_DOUBLE_EQ(t.back(), 1.0);
    EXPECT_EQ(plain_tick_label(t[3], t[1] - t[0]), "0.3");

    std::vector<double> rpm = axis_ticks(PlotRange{0, 14000}, 5);
    ASSERT_GE(rpm.size(), 2u);
    EXPECT_DOUBLE_EQ(rpm[1] - rpm[0], 2000.0);
    EXPECT_EQ(plain_tick_label(rpm[1], 2000.0), "2000");

    std::vector<double> g = axis_ticks(PlotRange{-3, 3}, 6);
    ASSERT_FALSE(g.empty());
    EXPECT_DOUBLE_EQ(g.front(), -3.0);
    // The zero tick is a clean 0, not −0 or float dust.
    EXPECT_EQ(plain_tick_label(axis_ticks(PlotRange{-0.3, 0.3}, 6)[3], 0.1), "0.0");

    EXPECT_TRUE(axis_ticks(PlotRange{1, 1}, 5).empty());
    EXPECT_TRUE(axis_ticks(PlotRange{0, std::numeric_limits<double>::infinity()}, 5).empty());
}

// Runs a line through the reducer and collects what it hands on.
std::vector<std::vector<ImVec2>> reduce(const std::vector<std::pair<double, double>>& pts, ImVec2 lo, ImVec2 hi) {
    std::vector<std::vector<ImVec2>> pieces;
    {
        LineReducer r(lo, hi, [&](std::span<const ImVec2> p) { pieces.emplace_back(p.begin(), p.end()); });
        for (auto [x, y] : pts) r.add(x, y);
    }
    return pieces;
}

TEST(LineReducer, ALongLineCostsAboutTwoPointsAPixelColumnAndKeepsItsExtremes) {
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < 9000; ++i) {
        double x = 10.0 + 1200.0 * i / 8999.0;
        pts.push_back({x, 100.0 + 50.0 * std::sin(i * 0.37)});
    }
    auto pieces = reduce(pts, ImVec2(0, 0), ImVec2(1300, 300));
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_LE(pieces[0].size(), 2u * 1201u);
    float lo = 1e9f;
    float hi = -1e9f;
    for (ImVec2 p : pieces[0]) {
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
    }
    // The column envelope still reaches the line's top and bottom.
    EXPECT_NEAR(lo, 50.0f, 0.05f);
    EXPECT_NEAR(hi, 150.0f, 0.05f);
}

TEST(LineReducer, ClipsAtTheEdgesExactlyAndBreaksAtMissingValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // From far outside the left edge into the area: the piece starts on the edge, on the
    // segment's own slope.
    auto clipped = reduce({{-1e9, 0.0}, {50.0, 50.0}}, ImVec2(0, -1e3f), ImVec2(100, 1e3f));
    ASSERT_EQ(clipped.size(), 1u);
    ASSERT_EQ(clipped[0].size(), 2u);
    EXPECT_FLOAT_EQ(clipped[0][0].x, 0.0f);
    EXPECT_NEAR(clipped[0][0].y, 50.0f * (1e9 / (1e9 + 50.0)), 1e-3);

    // A missing value splits the line; a segment wholly outside draws nothing.
    auto split = reduce({{10, 10}, {20, 20}, {nan, 5}, {30, 10}, {40, 20}, {500, 10}, {600, 10}}, ImVec2(0, 0),
                        ImVec2(100, 100));
    ASSERT_EQ(split.size(), 2u);
    EXPECT_EQ(split[0].size(), 2u);
    EXPECT_FLOAT_EQ(split[1].back().x, 100.0f);

    // One point alone is not a line.
    EXPECT_TRUE(reduce({{10, 10}}, ImVec2(0, 0), ImVec2(100, 100)).empty());
}

TEST(LapPlot, NearestSampleTakesTheEarlierOnATie) {
    std::vector<Sample> lap{at(0.1f), at(0.3f), at(0.3f), at(0.5f)};
    EXPECT_EQ(nearest_sample(lap, 0.31), 1u);
    EXPECT_EQ(nearest_sample(lap, 0.3), 1u);
    // Halfway between 0.1 and 0.3 (in the samples' own float values): the earlier.
    EXPECT_EQ(nearest_sample(lap, (static_cast<double>(0.1f) + static_cast<double>(0.3f)) / 2.0), 0u);
    // Left of 0 or right of 1 snaps to the ends.
    EXPECT_EQ(nearest_sample(lap, -0.4), 0u);
    EXPECT_EQ(nearest_sample(lap, 1.7), 3u);
    std::vector<Sample> one{at(0.42f)};
    EXPECT_EQ(nearest_sample(one, 0.9), 0u);
    EXPECT_EQ(nearest_sample({}, 0.5), std::nullopt);
    // Samples without a position are passed over; with none left there is no nearest.
    std::vector<Sample> holes{at(std::nanf("")), at(0.7f)};
    EXPECT_EQ(nearest_sample(holes, 0.1), 1u);
    EXPECT_EQ(nearest_sample(std::vector<Sample>{at(std::nanf(""))}, 0.1), std::nullopt);
    EXPECT_EQ(nearest_sample(lap, std::nan("")), std::nullopt);
}

TEST(LapPlot, PercentLabelOnlyInsideTheLap) {
    struct Case {
        double value;
        const char* text;
    };
    for (Case c : {Case{0.0, "0%"}, Case{0.25, "25%"}, Case{1.0, "100%"}, Case{0.333, "33%"}, Case{-0.1, ""},
                   Case{1.0000001, ""}, Case{std::numeric_limits<double>::quiet_NaN(), ""}}) {
        EXPECT_EQ(lap_percent_label(c.value), c.text) << c.value;
    }
}

float speed_of(const Sample& s) { return s.speed; }
float brake_of(const Sample& s) { return s.brake * 100.0f; }
float slip_of(const Sample& s) { return s.slip_avg; }

TEST(LapPlot, ReadoutWithoutAReference) {
    Sample s = at(0.4251f, 83456);
    s.speed = 212.44f;
    s.gear = -1;
    s.rpms = 7210;
    s.lat_g = 1.214f;
    s.lon_g = -0.354f;
    std::vector<ChannelSeries> lines{{"km/h", " km/h", &speed_of, 0x00B4FFFF, Better::HigherIsBetter}};
    HoverReadout r = plot_hover_readout(lines, s, nullptr);
    EXPECT_EQ(r.min_width, 200.0f);
    EXPECT_EQ(r.position, "42.5%");
    EXPECT_EQ(r.lap_time, "1:23.456");
    EXPECT_FALSE(r.delta.has_value());
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].value, "212.4 km/h");
    EXPECT_EQ(r.rows[0].name_colour, ui::rgb(0, 180, 255));
    EXPECT_TRUE(r.rows[0].reference.empty());
    // Reverse shows as gear 0.
    EXPECT_EQ(r.footer, "gear 0   ·   7210 rpm   ·   +1.21 g lat   ·   -0.35 g lon");
}

TEST(LapPlot, ReadoutAgainstAReference) {
    Sample s = at(0.5f, 60000);
    s.speed = 200.0f;
    s.brake = 0.5f;
    s.slip_avg = 0.100f;
    Sample ref = at(0.5f, 60000);
    ref.speed = 210.0f;
    ref.brake = 0.5f;
    ref.slip_avg = 0.0995f;
    std::vector<ChannelSeries> lines{{"km/h", " km/h", &speed_of, 0x00B4FFFF, Better::HigherIsBetter},
                                     {"brake", " %", &brake_of, 0xFF3232FF, Better::Neutral},
                                     {"slip", "", &slip_of, 0xFFDC32FF, Better::LowerIsBetter}};
    HoverReadout r = plot_hover_readout(lines, s, &ref);
    EXPECT_EQ(r.min_width, 330.0f);
    // A difference of exactly 0 is in the good colour.
    EXPECT_EQ(r.delta, "+0.000 s to the reference");
    EXPECT_EQ(r.delta_colour, ui::look_good());
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0].reference, "ref 210.0");
    EXPECT_EQ(r.rows[0].difference, "-10.0");
    EXPECT_EQ(r.rows[0].difference_colour, ui::look_alarm());
    EXPECT_EQ(r.rows[1].difference, "+0.0");
    EXPECT_EQ(r.rows[1].difference_colour, neutral_grey);
    // 0.0005 against 0.0995 is over 0.5 %: lower is better, so more slip is alarm.
    EXPECT_EQ(r.rows[2].difference_colour, ui::look_alarm());

    ref.time_ms = 59877;
    EXPECT_EQ(plot_hover_readout(lines, s, &ref).delta, "+0.123 s to the reference");
    EXPECT_EQ(plot_hover_readout(lines, s, &ref).delta_colour, ui::look_alarm());
}

TEST(LapPlot, DifferenceColoursByWhatIsBetterUnlessTheDifferenceIsTiny) {
    struct Case {
        Better better;
        float diff;
        float ref;
        ui::Rgba8 colour;
    };
    const ui::Rgba8 good = ui::builtin_good;
    const ui::Rgba8 alarm = ui::builtin_alarm;
    for (Case c : {Case{Better::HigherIsBetter, 2.0f, 100.0f, good}, Case{Better::HigherIsBetter, -2.0f, 100.0f, alarm},
                   Case{Better::LowerIsBetter, 2.0f, 100.0f, alarm}, Case{Better::LowerIsBetter, -2.0f, 100.0f, good},
                   Case{Better::Neutral, 2.0f, 100.0f, neutral_grey},
                   // Under 0.5 % of the reference: grey whatever `better` says.
                   Case{Better::HigherIsBetter, 0.49f, 100.0f, neutral_grey},
                   Case{Better::LowerIsBetter, -0.49f, -100.0f, neutral_grey},
                   // A reference of 0: anything above float's epsilon counts.
                   Case{Better::HigherIsBetter, 1e-6f, 0.0f, good}, Case{Better::HigherIsBetter, 1e-8f, 0.0f, neutral_grey},
                   Case{Better::HigherIsBetter, std::nanf(""), 1.0f, neutral_grey}}) {
        EXPECT_EQ(difference_colour(c.better, c.diff, c.ref), c.colour) << c.diff << " against " << c.ref;
    }
}

TEST(LapPlot, ReadoutLapTime) {
    EXPECT_EQ(readout_lap_time(83456), "1:23.456");
    EXPECT_EQ(readout_lap_time(0), "0:00.000");
    EXPECT_EQ(readout_lap_time(-5), "0:00.000");
    EXPECT_EQ(readout_lap_time(5007), "0:05.007");
    EXPECT_EQ(readout_lap_time(3723000), "62:03.000");
}

TEST(EngineCurves, BandBarsSkipEmptyBinsAndTheLargestReachesNinetyPerCent) {
    std::vector<float> bands{0.0f, 4.0f, -1.0f, 8.0f};
    std::vector<EngineBandBar> bars = engine_band_bars(bands, 8.0f, 500.0f);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_DOUBLE_EQ(bars[0].x0, 500.0);
    EXPECT_DOUBLE_EQ(bars[0].x1, 980.0);
    EXPECT_FLOAT_EQ(bars[0].top, 4.0f / 8.0f * 500.0f * 0.9f);
    EXPECT_DOUBLE_EQ(bars[1].x0, 1500.0);
    EXPECT_FLOAT_EQ(bars[1].top, 450.0f);
    // A largest value below 1 is taken as 1, never a division by 0.
    EXPECT_FLOAT_EQ(engine_band_bars(std::vector<float>{0.5f}, 0.0f, 100.0f)[0].top, 45.0f);
}

std::vector<std::string> flatten(const std::vector<ReadoutItem>& items) {
    std::vector<std::string> out;
    for (const ReadoutItem& i : items) out.push_back(i.kind == ReadoutItem::Kind::Separator ? "|" : i.text);
    return out;
}

TEST(EngineCurves, ReadoutItemsWithAndWithoutPeaks) {
    using V = std::vector<std::string>;
    const std::string s(engine_band_sentence);
    EXPECT_EQ(flatten(engine_readout_items("GT3 · 8500 rpm", PlotPoint{7250.4, 512.6}, PlotPoint{5100, 610.2})),
              (V{"GT3 · 8500 rpm", "|", "513 bhp at 7250 rpm", "|", "610 Nm at 5100 rpm", "|", s}));
    // No peaks: the caption and the sentence with one separator before the sentence.
    EXPECT_EQ(flatten(engine_readout_items("GT3", std::nullopt, std::nullopt)), (V{"GT3", "|", s}));
    EXPECT_EQ(flatten(engine_readout_items("GT3", std::nullopt, PlotPoint{5100, 610})),
              (V{"GT3", "|", "610 Nm at 5100 rpm", "|", s}));
    // No caption: the peak texts come first.
    EXPECT_EQ(flatten(engine_readout_items("", PlotPoint{7000, 500}, std::nullopt)),
              (V{"500 bhp at 7000 rpm", "|", s}));
    EXPECT_EQ(flatten(engine_readout_items("", std::nullopt, std::nullopt)), (V{"|", s}));
}

TEST(FrictionCircle, NinetySevenPointsClosingOnTheFirst) {
    std::vector<PlotPoint> c = friction_circle_points(2.0);
    ASSERT_EQ(c.size(), 97u);
    EXPECT_DOUBLE_EQ(c.front().x, 2.0);
    EXPECT_DOUBLE_EQ(c.back().x, c.front().x);
    EXPECT_DOUBLE_EQ(c.back().y, c.front().y);
    EXPECT_NEAR(c[24].y, 2.0, 1e-12);
}

}  // namespace
}  // namespace korvane::widgets
