// The figures of every page checked on the demo's own laps, where the timing is known.

#include <gtest/gtest.h>

#include <numeric>

#include "screens/analysis/consistency_figures.h"
#include "screens/analysis/overview_figures.h"
#include "src/screens/analysis/demo_laps.h"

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

}  // namespace
}  // namespace korvane
