// The figures of every page checked on the demo's own laps, where the timing is known.

#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>

#include <fmt/format.h>

#include "screens/analysis/consistency_figures.h"
#include "screens/analysis/corners_figures.h"
#include "screens/analysis/dynamics_figures.h"
#include "screens/analysis/engine_figures.h"
#include "screens/analysis/map_figures.h"
#include "telemetry/lap_quantities.h"
#include "screens/analysis/overview_figures.h"
#include "src/screens/analysis/demo_laps.h"
#include "telemetry/lap_math.h"

namespace korvane {
namespace {

using testing::demo_four_laps;

TEST(DemoLaps, AreTheKnownFour) {
    const LiveState& live = demo_four_laps();
    ASSERT_EQ(live.laps.size(), 4u);
    const std::int32_t times[] = {98432, 96244, 97356, 98564};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(live.laps[i]->lap_time_ms, times[i]);
}

TEST(DemoLaps, MicroSectorsFillAllEightAndAddUpToTheLap) {
    const LiveState& live = demo_four_laps();
    for (const SharedLap& lap : live.laps) {
        const MicroSectors m = micro_sectors(*lap, live.laps);
        ASSERT_FALSE(m.note) << lap->lap_number;
        ASSERT_EQ(m.rows.size(), k_micro_sectors);
        std::int32_t sum = 0;
        for (const MicroSectorRow& r : m.rows) {
            EXPECT_GT(r.ms, 5000) << lap->lap_number << " " << r.caption;
            sum += r.ms;
        }
        EXPECT_EQ(sum, lap->lap_time_ms) << lap->lap_number;
    }
}

TEST(DemoLaps, ConsistencyQuotesTheTimedBest) {
    const LiveState& live = demo_four_laps();
    const ConsistencySummary s = measure_consistency(clean_laps(live.laps));
    EXPECT_EQ(s.fastest_lap_ms, 96244);
    const std::string line = best_corners_line(s);
    EXPECT_NE(line.find("(1:36.244)"), std::string::npos) << line;
    ASSERT_TRUE(s.best_corners_ms.has_value());
    EXPECT_LE(*s.best_corners_ms, 96244);  // the best lap's own corners are among the candidates
}

TEST(DemoLaps, OneCornerListTheTracksTurns) {
    const LiveState& live = demo_four_laps();
    ASSERT_EQ(live.track_sections().size(), 10u);
    for (const SharedLap& lap : live.laps) {
        const std::vector<CornerFigures> corners = lap_corners(lap->telemetry_trace, live.track_sections());
        ASSERT_EQ(corners.size(), 10u) << lap->lap_number;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            EXPECT_EQ(corners[i].name, fmt::format("Turn {}", i + 1));
            EXPECT_EQ(corners[i].number, i + 1);
            EXPECT_EQ(corner_label(corners[i], false), corners[i].name) << "one numbering";
        }
    }
    // Without the track's turns: lateral load, less the kinks that barely turn the car.
    const auto& trace = live.laps[1]->telemetry_trace;
    const std::vector<CornerFigures> found = find_corners(trace);
    const std::vector<CornerFigures> corners = lap_corners(trace, {});
    EXPECT_LT(corners.size(), found.size());
    for (const CornerFigures& c : corners) EXPECT_GE(corner_turn_deg(c, trace).value_or(0.0f), k_least_turn_deg);
    EXPECT_EQ(corners.back().name, fmt::format("T{}", corners.size()));
}

TEST(DemoLaps, TheSlowestCornerIsOneCornersMinimum) {
    const LiveState& live = demo_four_laps();
    const LapData& lap = *live.laps[0];
    const std::vector<CornerFigures> corners = lap_corners(lap.telemetry_trace, live.track_sections());
    const std::optional<CornerFigures> slowest = slowest_corner(corners);
    ASSERT_TRUE(slowest);
    EXPECT_EQ(slowest->name, "Turn 5");
    for (const CornerFigures& c : corners) EXPECT_GE(c.min_speed, slowest->min_speed);
    EXPECT_LT(slowest->min_speed, lap.min_corner_speed_avg) << "not the average of the corners";
    const std::vector<OverviewRow> rows = extended_stats_rows(lap, corners);
    EXPECT_EQ(rows[2].caption, "SLOWEST CORNER");
    EXPECT_EQ(rows[2].value, fmt::format("{:.1f} km/h · Turn 5", slowest->min_speed));
}

std::string row_value(const std::vector<OverviewRow>& rows, std::string_view caption) {
    for (const OverviewRow& r : rows) {
        if (r.caption == caption) return r.value;
    }
    return "(none)";
}

TEST(DemoLaps, OneFigurePerLapQuantityOnEveryPage) {
    const LiveState& live = demo_four_laps();
    for (const SharedLap& lap : live.laps) {
        const auto& trace = lap->telemetry_trace;
        // Full throttle: OVERVIEW, ENGINE and MAP.
        const std::string full = row_value(inputs_rows(*lap), "FULL THROTTLE");
        EXPECT_EQ(full, percent_text(full_throttle_percent(trace)));
        EXPECT_EQ(row_value(lap_driven_rows(driving_shares(trace)), "FULL THROTTLE"), full);
        MapInputs in;
        in.samples = trace;
        bool seen = false;
        for (const CaptionValue& r : lap_shape_rows(in)) {
            if (r.caption != "FULL THROTTLE") continue;
            EXPECT_EQ(r.value, full);
            seen = true;
        }
        EXPECT_TRUE(seen);
        // Hardest braking and peak lateral: OVERVIEW and DYNAMICS.
        const std::vector<OverviewRow> peaks = peaks_rows(lap_peaks(trace));
        const std::vector<OverviewRow> stats = extended_stats_rows(*lap, {});
        EXPECT_EQ(row_value(peaks, "HARDEST BRAKING"), row_value(stats, "HARDEST BRAKE"));
        EXPECT_EQ(row_value(peaks, "PEAK LATERAL"), row_value(stats, "PEAK LATERAL"));
        EXPECT_EQ(row_value(stats, "HARDEST BRAKE").front(), '1') << "a deceleration, written without a sign";
        EXPECT_EQ(row_value(lap_driven_rows(driving_shares(trace)), "GEAR CHANGES"), row_value(stats, "GEAR CHANGES"));
    }
}

std::int32_t parts_sum(const LapComparison& cmp) {
    return std::accumulate(cmp.corners.begin(), cmp.corners.end(), cmp.to_first_corner_ms,
                           [](std::int32_t acc, const CornerComparison& c) { return acc + c.delta_ms; });
}

TEST(DemoLaps, CornerDeltasAddUpToTheTimedGap) {
    const LiveState& live = demo_four_laps();
    struct Case {
        std::size_t ours, reference;  // oldest first
        std::int32_t gap;
    };
    // Lap 3 against lap 2, lap 1 against lap 2, lap 4 against lap 3.
    for (const Case c : {Case{2, 1, 1112}, Case{0, 1, 2188}, Case{3, 2, 1208}}) {
        const LapData& ours = *live.laps[c.ours];
        const LapData& ref = *live.laps[c.reference];
        // As the page measures: the analysed lap whole, the reference thinned.
        const std::vector<TelemetryPoint> thinned = lap_sample_refs(ref.telemetry_trace);
        CornersMeasure measure;
        const CornersView& view = measure.measure(ours.telemetry_trace, thinned,
                                                  LapTiming{ours.lap_time_ms, ref.lap_time_ms, false},
                                                  ours.track_length_m, live.track_sections());
        EXPECT_EQ(view.comparison.lap_delta_ms, c.gap) << ours.lap_number;
        EXPECT_EQ(parts_sum(view.comparison), c.gap) << ours.lap_number;
        EXPECT_FALSE(view.comparison.up_to);
        EXPECT_EQ(lap_delta_caption(view.comparison), "THE LAP");
        EXPECT_STRNE(nothing_costly_text(view.comparison), k_even_so_far) << "a finished lap";
    }
}

TEST(DemoLaps, ALapBeingDrivenIsComparedUpToTheCar) {
    const LiveState& live = demo_four_laps();
    const std::vector<TelemetryPoint> driving = current_lap_samples(live.samples);
    ASSERT_GT(driving.size(), 100u);
    const LapData& best = *live.laps[1];
    const LapComparison cmp = compare_lap_traces(driving, best.telemetry_trace, find_corners(driving),
                                                 find_corners(best.telemetry_trace),
                                                 LapTiming{0, best.lap_time_ms, true});
    ASSERT_TRUE(cmp.up_to);
    EXPECT_FLOAT_EQ(*cmp.up_to, driving.back().distance);
    // The gap so far, not a whole lap against a few seconds of one.
    EXPECT_LT(std::abs(cmp.lap_delta_ms), 2000);
    EXPECT_EQ(parts_sum(cmp), cmp.lap_delta_ms);
    EXPECT_EQ(lap_delta_caption(cmp), fmt::format("SO FAR · {:.0f} % OF THE LAP", driving.back().distance * 100.0f));
    EXPECT_STREQ(nothing_costly_text(cmp), k_even_so_far);
    LapComparison quicker;
    quicker.lap_delta_ms = -1112;
    EXPECT_STREQ(nothing_costly_text(quicker), k_lap_was_quicker);
    quicker.lap_delta_ms = -50;
    EXPECT_STREQ(nothing_costly_text(quicker), k_lap_was_even);
}

}  // namespace
}  // namespace korvane
