// The figures of every page checked on the demo's own laps, where the timing is known.

#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>

#include <fmt/format.h>

#include "screens/analysis/consistency_figures.h"
#include "screens/analysis/corners_figures.h"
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
}

}  // namespace
}  // namespace korvane
