#include "screens/kvl/screen_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "kvl/compile.h"

namespace korvane::kvl {
namespace {

Formula formula(std::string_view text) {
    auto f = compile_formula(text, {});
    EXPECT_TRUE(f.has_value()) << text;
    return f ? *f : Formula{};
}

// `count` samples over one lap, evenly spread from 0 to just under 1, speed rising and falling.
std::vector<Sample> lap_of(std::size_t count) {
    std::vector<Sample> lap(count);
    for (std::size_t i = 0; i < count; ++i) {
        lap[i].distance = static_cast<float>(i) / static_cast<float>(count);
        lap[i].speed = static_cast<float>((i * 37) % 101);
        lap[i].x = static_cast<float>(i);
        lap[i].y = static_cast<float>(i % 50);
    }
    return lap;
}

TEST(PreparationKey, CountAboveLapTimeBelow) {
    EXPECT_EQ(preparation_key(3, 1500), (std::uint64_t{3} << 32) | 1500u);
    EXPECT_EQ(preparation_key(0, 0), 0u);
    // A new sample of the same lap time, or a later time with the same count, both move the key.
    EXPECT_NE(preparation_key(4, 1500), preparation_key(3, 1500));
    EXPECT_NE(preparation_key(3, 1501), preparation_key(3, 1500));
}

TEST(PreparationDue, ThrottleHoldsForAHundredMilliseconds) {
    using namespace std::chrono_literals;
    const std::chrono::steady_clock::time_point t0{std::chrono::seconds(50)};
    UserScreenTab tab;
    EXPECT_TRUE(preparation_due(tab, 7, t0)) << "never prepared";
    tab.prepared = true;
    tab.preparation_key = 7;
    tab.prepared_at = t0;
    struct Case {
        std::uint64_t key;
        std::chrono::nanoseconds after;
        bool due;
    };
    for (const Case c : {Case{7, 5s, false},        // same data: never again
                         Case{8, 0ns, false},       // new data, too soon
                         Case{8, 99'999'999ns, false},
                         Case{8, 100ms, true},
                         Case{8, 2s, true}}) {
        EXPECT_EQ(preparation_due(tab, c.key, t0 + c.after), c.due) << c.key << " after " << c.after.count();
    }
}

TEST(LapLinePoints, ShortLapsKeepEveryFinitePoint) {
    auto lap = lap_of(300);
    lap[10].speed = std::nanf("");
    const LinePoints points = lap_line_points(formula("speed"), lap);
    ASSERT_EQ(points.size(), 299u);
    EXPECT_EQ(points[10].first, lap[11].distance);
}

TEST(LapLinePoints, LongLapsKeepAtMostTwoPointsPerBin) {
    const auto lap = lap_of(3000);
    const LinePoints points = lap_line_points(formula("speed"), lap);
    EXPECT_LE(points.size(), 800u);
    std::map<int, int> per_bin;
    for (const auto& [x, y] : points) ++per_bin[static_cast<int>(x * 400.0f)];
    for (const auto& [bin, n] : per_bin) EXPECT_LE(n, 2) << "bin " << bin;
    // Within a bin the extremes come in lap order.
    for (std::size_t i = 1; i < points.size(); ++i) EXPECT_LE(points[i - 1].first, points[i].first);
}

TEST(LapLinePoints, BinEdgesAndFlatGroups) {
    // 401 flat samples in bin 0, then one at exactly 1: a group of its own (bin 400).
    std::vector<Sample> lap(402);
    for (std::size_t i = 0; i < 401; ++i) {
        lap[i].distance = 0.001f;
        lap[i].speed = 5.0f;
    }
    lap[401].distance = 1.0f;
    lap[401].speed = 9.0f;
    const LinePoints points = lap_line_points(formula("speed"), lap);
    ASSERT_EQ(points.size(), 2u) << "an equal low and high is kept once";
    EXPECT_EQ(points[0], (std::pair{0.001f, 5.0f}));
    EXPECT_EQ(points[1], (std::pair{1.0f, 9.0f}));
}

TEST(LapLinePoints, HighBeforeLowWhenItComesFirst) {
    std::vector<Sample> lap(401);
    for (std::size_t i = 0; i < lap.size(); ++i) {
        lap[i].distance = 0.5f + static_cast<float>(i) * 1e-6f;
        lap[i].speed = 50.0f;
    }
    lap[3].speed = 90.0f;
    lap[200].speed = 10.0f;
    const LinePoints points = lap_line_points(formula("speed"), lap);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].second, 90.0f);
    EXPECT_EQ(points[1].second, 10.0f);
}

TEST(PathRuns, StepBreaksAndShortRuns) {
    const Formula x = formula("x");
    const Formula y = formula("y");
    EXPECT_EQ(path_runs(x, y, lap_of(1000)).at(0).size(), 334u) << "every third sample of 1000";
    EXPECT_EQ(path_runs(x, y, lap_of(400)).at(0).size(), 400u);

    auto lap = lap_of(10);
    lap[3].x = std::nanf("");
    lap[5].y = INFINITY;  // sample 4 alone between two gaps
    const auto runs = path_runs(x, y, lap);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].size(), 3u);
    EXPECT_EQ(runs[1].size(), 4u);
    EXPECT_EQ(runs[1][0].first, 6.0f);
    EXPECT_TRUE(path_runs(x, y, {}).empty());
}

TEST(FitPath, KeepsShapeWithSixPointsSpare) {
    const std::vector<LinePoints> runs{{{0.0f, 0.0f}, {100.0f, 50.0f}}};
    const auto fit = fit_path(runs, 412.0f, 212.0f);
    ASSERT_TRUE(fit);
    EXPECT_FLOAT_EQ(fit->centre_x, 50.0f);
    EXPECT_FLOAT_EQ(fit->centre_y, 25.0f);
    EXPECT_FLOAT_EQ(fit->scale, 4.0f);
    const ui::Vec2 top_right = map_path_point(*fit, 206.0f, 106.0f, 100.0f, 50.0f);
    EXPECT_FLOAT_EQ(top_right.x, 406.0f);
    EXPECT_FLOAT_EQ(top_right.y, 6.0f) << "larger y is higher";

    const std::vector<std::vector<LinePoints>> flat{
        {{{3.0f, 0.0f}, {3.0f, 80.0f}}},  // vertical
        {{{0.0f, 2.0f}, {9.0f, 2.0f}}},   // horizontal
        {{{1.0f, 1.0f}, {1.0f, 1.0f}}},   // one spot
        {},
    };
    for (const auto& r : flat) EXPECT_FALSE(fit_path(r, 400.0f, 200.0f));
}

TEST(Arcs, SegmentCountAndAngles) {
    EXPECT_EQ(arc_segments(-130.0f, 130.0f), 87u);
    EXPECT_EQ(arc_segments(40.0f, 40.0f), 2u);
    EXPECT_EQ(arc_segments(0.0f, 3.0f), 2u);
    EXPECT_EQ(arc_segments(0.0f, 10000.0f), 180u);
    EXPECT_EQ(arc_segments(130.0f, -130.0f), 87u);
    const ui::Vec2 up = arc_point(10.0f, 10.0f, 5.0f, 0.0f);
    EXPECT_NEAR(up.x, 10.0f, 1e-5f);
    EXPECT_NEAR(up.y, 5.0f, 1e-5f);
    const ui::Vec2 right = arc_point(10.0f, 10.0f, 5.0f, 90.0f);
    EXPECT_NEAR(right.x, 15.0f, 1e-5f);
    EXPECT_NEAR(right.y, 10.0f, 1e-5f);
}

TEST(PanelRows, RowsOfColumns) {
    EXPECT_EQ(panel_rows(5, 2), (std::vector<std::size_t>{2, 2, 1}));
    EXPECT_EQ(panel_rows(3, 0), (std::vector<std::size_t>{1, 1, 1}));
    EXPECT_EQ(panel_rows(2, 4), (std::vector<std::size_t>{2}));
    EXPECT_TRUE(panel_rows(0, 2).empty());
}

TEST(RowTone, AlertWinsWhateverTheOrder) {
    using A = ActionOutput;
    struct Case {
        std::vector<A> actions;
        RowTone tone;
    };
    const std::vector<Case> cases{
        {{}, RowTone::Emphasis},
        {{{"a", ActionCode::Print}, {"b", ActionCode::Title}}, RowTone::Emphasis},
        {{{"a", ActionCode::Warn}}, RowTone::Warning},
        {{{"a", ActionCode::Warn}, {"b", ActionCode::Alert}}, RowTone::Alarm},
        {{{"a", ActionCode::Alert}, {"b", ActionCode::Warn}}, RowTone::Alarm},
    };
    for (const Case& c : cases) EXPECT_EQ(row_tone(c.actions), c.tone) << c.actions.size();
    EXPECT_EQ(last_title(std::vector<A>{{"ONE", ActionCode::Title}, {"x", ActionCode::Warn}, {"TWO", ActionCode::Title}}),
              "TWO");
    EXPECT_FALSE(last_title(std::vector<A>{{"x", ActionCode::Print}}));
}

TEST(RowTexts, ValuesUnitsAndBars) {
    EXPECT_EQ(value_text(20.0f, 2, ""), "20.00");
    EXPECT_EQ(value_text(3.25f, 1, "L"), "3.2 L");
    EXPECT_EQ(value_text(std::nanf(""), 2, "L"), "—");
    EXPECT_EQ(value_text(INFINITY, 1, ""), "—");
    struct Case {
        float value, low, high, fraction;
    };
    for (const Case c : {Case{150, 0, 100, 1}, Case{-5, 0, 100, 0}, Case{25, 0, 100, 0.25f}, Case{5, 5, 5, 0},
                         Case{std::nanf(""), 0, 100, 0}, Case{50, 100, 0, 0.5f}}) {
        EXPECT_FLOAT_EQ(bar_fraction(c.value, c.low, c.high), c.fraction) << c.value << " in " << c.low << ".." << c.high;
    }
    EXPECT_EQ(capitals("grip über"), "GRIP ÜBER");
}

}  // namespace
}  // namespace korvane::kvl
