#include "screens/analysis/consistency_figures.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "src/screens/analysis/analysis_laps.h"
#include "telemetry/corners.h"

namespace korvane {
namespace {

// A 40 s lap with a right-hander at 0.2..0.3 and a left-hander at 0.6..0.7; `extra` ms are
// lost at 0.25, inside the first corner's stretch, and the lap brakes from `brake_at`.
SharedLap cornered_lap(std::uint32_t number, std::int32_t extra, float brake_at = 0.21f, float apex_kmh = 100.0f) {
    LapData lap = testing::lap_data(number, 40000, true, 401);
    for (TelemetryPoint& p : lap.telemetry_trace) {
        const bool right = p.distance >= 0.2f && p.distance <= 0.3f;
        const bool left = p.distance >= 0.6f && p.distance <= 0.7f;
        p.lat_g = right ? 1.5f : left ? -1.5f : 0.0f;
        p.speed = right ? apex_kmh : left ? 110.0f : 200.0f;
        p.brake = p.distance >= brake_at && p.distance < 0.24f ? 0.8f : 0.0f;
        if (p.distance >= 0.25f) p.time_ms += extra;
    }
    lap.lap_time_ms = lap.telemetry_trace.back().time_ms;
    return std::make_shared<const LapData>(std::move(lap));
}

std::vector<const LapData*> pointers(const std::vector<SharedLap>& laps) {
    std::vector<const LapData*> out;
    for (const SharedLap& l : laps) out.push_back(l.get());
    return out;
}

TEST(Consistency, CleanLapsAndTheReference) {
    auto with = [](std::uint32_t n, std::int32_t ms, bool valid, bool file, std::size_t samples) {
        LapData l = testing::lap_data(n, ms, valid, samples);
        l.from_file = file;
        return std::make_shared<const LapData>(std::move(l));
    };
    const std::vector<SharedLap> laps{with(1, 90000, false, false, 20), with(2, 90000, true, true, 20),
                                      with(3, 90000, true, false, 0), with(4, 91000, true, false, 20),
                                      with(5, 90500, true, false, 20), with(6, 90500, true, false, 20)};
    const std::vector<const LapData*> clean = clean_laps(laps);
    ASSERT_EQ(clean.size(), 3u);
    EXPECT_EQ(clean[0]->lap_number, 4u);
    EXPECT_EQ(consistency_reference(clean)->lap_number, 5u);  // the earlier of equal times
    const std::vector<SharedLap> untimed{with(7, 0, true, false, 20), with(8, -5, true, false, 20)};
    EXPECT_EQ(consistency_reference(pointers(untimed))->lap_number, 7u);
    EXPECT_EQ(consistency_reference({}), nullptr);
    // As a driver would say it: no "lap(s)", no "0 clean laps".
    const struct {
        std::uint64_t clean;
        const char* text;
    } cases[] = {
        {0, "no clean lap yet — this needs 3."},
        {1, "1 clean lap so far — this needs 3."},
        {2, "2 clean laps so far — this needs 3."},
    };
    for (const auto& c : cases) EXPECT_EQ(not_enough_laps_text(c.clean), c.text);
}

TEST(Consistency, EveryCornerTimedOnEveryCleanLap) {
    const std::vector<SharedLap> laps{cornered_lap(1, 0, 0.21f, 100.0f), cornered_lap(2, 90, 0.22f, 104.0f),
                                      cornered_lap(3, 180, 0.23f, 108.0f)};
    const ConsistencySummary s = measure_consistency(pointers(laps));
    ASSERT_EQ(s.corners.size(), 2u);
    EXPECT_EQ(s.clean_laps, 3u);
    const CornerConsistency& first = s.corners[0];
    EXPECT_EQ(first.number, 1u);
    EXPECT_EQ(first.laps, 3u);
    EXPECT_EQ(first.average_ms - first.best_time_ms, 90);
    EXPECT_EQ(first.to_gain_ms, 90);
    EXPECT_EQ(first.spread_ms, 73);  // population: sqrt(2 × 90² / 3) = 73.48
    EXPECT_NEAR(first.apex_speed_spread, 3.266f, 0.001f);
    ASSERT_TRUE(first.brake_point_spread.has_value());
    EXPECT_NEAR(*first.brake_point_spread, 0.00816f, 0.0001f);
    const CornerConsistency& second = s.corners[1];
    EXPECT_EQ(second.spread_ms, 0);
    EXPECT_FALSE(second.brake_point_spread.has_value());  // no braking there
    // The run to the first corner plus each corner's best: the quickest lap, as no lap was
    // quicker anywhere.
    ASSERT_TRUE(s.best_corners_ms.has_value());
    EXPECT_EQ(*s.best_corners_ms, laps[0]->telemetry_trace.back().time_ms);
    EXPECT_EQ(s.fastest_lap_ms, 40000);
    EXPECT_EQ(best_corners_line(s),
              "the same as your best lap (0:40.000) — you are already stringing them together");
    EXPECT_EQ(over_clean_laps_line(s), "over 3 clean laps — every one of those corner times is one you have already driven");

    const std::vector<const CornerConsistency*> practise = practise_list(s);
    ASSERT_EQ(practise.size(), 1u);
    EXPECT_EQ(practise[0]->number, 1u);
    EXPECT_EQ(practise_reasons(first), "the brake point moves 0.8% of the lap · the apex speed moves 3 km/h");
}

TEST(Consistency, AReferenceWithoutCornersKeepsTheLapCount) {
    const std::vector<SharedLap> laps{testing::shared_lap(1, 90000, true), testing::shared_lap(2, 91000, true),
                                      testing::shared_lap(3, 92000, true)};
    const ConsistencySummary s = measure_consistency(pointers(laps));
    EXPECT_TRUE(s.corners.empty());
    EXPECT_EQ(s.clean_laps, 3u);
    EXPECT_FALSE(s.best_corners_ms.has_value());
    EXPECT_EQ(s.fastest_lap_ms, 90000);  // the timed lap, not the trace's last sample (1.9 s)
    EXPECT_EQ(best_corners_line(s), "no corner has been found on the reference lap yet — your best lap is 1:30.000");
}

TEST(Consistency, ACornerNoLapTimedLeavesTheSumUnknown) {
    // Two laps whose samples stop before the second corner: the stretch from its entry to the
    // line takes the last sample's time at both ends on them, and the reference lap gives it no
    // time either once its own trace is cut there.
    auto cut = [](std::uint32_t n, std::int32_t extra) {
        LapData l = *cornered_lap(n, extra);
        l.telemetry_trace.resize(240);  // up to 0.6
        l.lap_time_ms = 40000 + extra;
        return std::make_shared<const LapData>(std::move(l));
    };
    const std::vector<SharedLap> laps{cornered_lap(1, 0), cut(2, 50), cut(3, 70)};
    ConsistencySummary s = measure_consistency(pointers(laps));
    ASSERT_EQ(s.corners.size(), 2u);
    EXPECT_EQ(s.corners[1].laps, 1u);  // only the whole lap reached it
    EXPECT_TRUE(s.best_corners_ms.has_value());

    // The other laps cut, and the reference's clock running back after its second corner (the
    // only way its own corner goes untimed): no lap times that corner.
    LapData only_first = *cornered_lap(4, 0);
    for (TelemetryPoint& p : only_first.telemetry_trace) {
        if (p.distance > 0.72f) p.time_ms = 0;
    }
    const auto frozen = std::make_shared<const LapData>(only_first);
    ASSERT_EQ(find_corners(frozen->telemetry_trace).size(), 2u);
    s = measure_consistency(pointers({frozen, cut(5, 50), cut(6, 70)}));
    EXPECT_EQ(s.corners.size(), 1u);
    EXPECT_FALSE(s.best_corners_ms.has_value());
    EXPECT_EQ(best_corners_line(s), "");
}

TEST(Consistency, PractiseOrderAndThresholds) {
    auto corner = [](std::uint64_t n, std::int32_t spread, std::uint64_t laps) {
        CornerConsistency c;
        c.number = n;
        c.spread_ms = spread;
        c.laps = laps;
        return c;
    };
    ConsistencySummary s;
    s.corners = {corner(1, 59, 5), corner(2, 60, 3), corner(3, 200, 2), corner(4, 90, 4),
                 corner(5, 90, 4), corner(6, 61, 9), corner(7, 300, 3)};
    std::vector<std::uint64_t> order;
    for (const CornerConsistency* c : practise_list(s)) order.push_back(c->number);
    EXPECT_EQ(order, (std::vector<std::uint64_t>{7, 4, 5}));
    EXPECT_TRUE(worth_practising(s.corners[1]));
    EXPECT_FALSE(worth_practising(s.corners[0]));
    EXPECT_FALSE(worth_practising(s.corners[2]));

    CornerConsistency edge = corner(1, 80, 3);
    edge.brake_point_spread = 0.004f;
    edge.apex_speed_spread = 3.0f;
    edge.arrival_speed_spread = 4.0f;
    EXPECT_EQ(practise_reasons(edge), k_nothing_moves);
    edge.arrival_speed_spread = 4.6f;
    EXPECT_EQ(practise_reasons(edge), "you arrive 5 km/h differently");

    struct Line {
        std::int32_t fastest;
        std::int32_t best;
        std::string text;
    };
    const Line lines[] = {
        {90000, 90000, "the same as your best lap (1:30.000) — you are already stringing them together"},
        {90001, 90000, "0.001s quicker than your best lap (1:30.001)"},
        {90020, 90000, "0.020s quicker than your best lap (1:30.020)"},
        {89000, 90000, "your best corners add up to 1:30.000 — your best lap is 1:29.000"},
    };
    for (const Line& l : lines) {
        ConsistencySummary t;
        t.reference_has_corners = true;
        t.fastest_lap_ms = l.fastest;
        t.best_corners_ms = l.best;
        EXPECT_EQ(best_corners_line(t), l.text);
    }
}

TEST(Consistency, MeasuredAgainOnlyWhenTheLapsChange) {
    ConsistencyMeasure measure;
    std::vector<SharedLap> laps{cornered_lap(1, 0), cornered_lap(2, 90)};
    EXPECT_EQ(measure.measure(laps).clean_laps, 2u);
    EXPECT_TRUE(measure.measure(laps).corners.empty());
    laps.push_back(cornered_lap(3, 180));
    const ConsistencySummary& s = measure.measure(laps);
    EXPECT_EQ(s.clean_laps, 3u);
    EXPECT_EQ(s.corners.size(), 2u);
}

}  // namespace
}  // namespace korvane
