#include "telemetry/corners.h"

#include <numeric>

#include <gtest/gtest.h>

#include "telemetry/lap_math.h"

namespace korvane {
namespace {

constexpr std::int32_t k_step_ms = 20;

// One stretch of a generated lap; values run linearly from `from` to `to` across it.
struct Stretch {
    std::int32_t ms;
    float lat_g;
    float speed_from, speed_to;
    float brake_from = 0, brake_to = 0;
    float gas_from = 1, gas_to = 1;
};

struct GeneratedLap {
    std::vector<TelemetryPoint> samples;
    std::vector<std::size_t> stretch_starts;  // sample index where each stretch begins
};

GeneratedLap generate(const std::vector<Stretch>& stretches) {
    GeneratedLap lap;
    double travelled = 0;
    std::int32_t t = 0;
    for (const Stretch& s : stretches) {
        lap.stretch_starts.push_back(lap.samples.size());
        const int n = s.ms / k_step_ms;
        for (int k = 0; k < n; ++k) {
            const float f = static_cast<float>(k) / static_cast<float>(n);
            TelemetryPoint p;
            p.time_ms = t;
            p.speed = s.speed_from + (s.speed_to - s.speed_from) * f;
            p.brake = s.brake_from + (s.brake_to - s.brake_from) * f;
            p.gas = s.gas_from + (s.gas_to - s.gas_from) * f;
            p.lat_g = s.lat_g;
            p.lon_g = -1.5f * p.brake;
            p.distance = static_cast<float>(travelled);
            lap.samples.push_back(p);
            travelled += p.speed / 3.6 * k_step_ms / 1000.0;
            t += k_step_ms;
        }
    }
    for (auto& p : lap.samples) p.distance = static_cast<float>(p.distance / travelled);
    return lap;
}

// Straight, a right-hander, a kerb, a left-hander, a long right with a lift inside.
std::vector<Stretch> circuit(float corner_two_speed = 90) {
    return {
        {8000, 0, 200, 200},
        {1500, 0.1f, 200, 120, 0.9f, 0.2f, 0, 0},  // braking, hardest at its start
        {1500, 1.5f, 120, 80, 0.2f, 0, 0, 0},     // turn-in, trailing off the brake
        {1500, 1.5f, 80, 160, 0, 0, 0.2f, 1.0f},  // exit: throttle crosses 0.5 at 40 %
        {6000, 0, 160, 220},
        {200, 0.8f, 220, 220},  // a kerb: too short for a corner
        {4000, 0, 220, 220},
        {1000, 0.1f, 220, 150, 0.8f, 0.2f, 0, 0},
        {1200, -1.2f, 150, corner_two_speed, 0.2f, 0, 0, 0},
        {1200, -1.2f, corner_two_speed, 170, 0, 0, 0.5f, 1.0f},
        {7000, 0, 170, 230},
        {1500, 1.1f, 230, 180, 0, 0, 0.6f, 0.6f},
        {200, 0.1f, 180, 180, 0, 0, 0.6f, 0.6f},  // a lift inside one long corner
        {1500, 1.1f, 180, 200, 0, 0, 0.6f, 1.0f},
        {5000, 0, 200, 240},
    };
}

TEST(FindCorners, FindsTheCornersOfAGeneratedLap) {
    const GeneratedLap lap = generate(circuit());
    const auto& s = lap.samples;
    const auto corners = find_corners(s);
    ASSERT_EQ(corners.size(), 3u);

    const float step = 0.002f;  // a few samples of slack for the smoothing
    for (std::size_t i = 0; i < corners.size(); ++i) {
        EXPECT_EQ(corners[i].number, i + 1);
        if (i > 0) {
            EXPECT_GT(corners[i].start, corners[i - 1].end);
        }
    }
    const CornerFigures& first = corners[0];
    EXPECT_TRUE(first.positive_side);
    EXPECT_NEAR(first.start, s[lap.stretch_starts[2]].distance, step);
    EXPECT_NEAR(first.end, s[lap.stretch_starts[4] - 1].distance, step);
    EXPECT_EQ(first.apex, s[lap.stretch_starts[3]].distance);
    EXPECT_EQ(first.min_speed, 80.0f);
    EXPECT_FLOAT_EQ(first.peak_lat_g, 1.5f);
    ASSERT_TRUE(first.brake_point.has_value());
    EXPECT_EQ(*first.brake_point, s[lap.stretch_starts[1]].distance);
    ASSERT_TRUE(first.braking.has_value());
    EXPECT_FLOAT_EQ(first.braking->peak_decel_g, 1.35f);
    // From the hardest braking (start of the braking stretch) to the release near the end
    // of the turn-in, where the pedal falls below 5 %.
    EXPECT_NEAR(first.braking->trail_ms, 1500 + 1100, 2 * k_step_ms);
    ASSERT_TRUE(first.throttle_after_apex_ms.has_value());
    EXPECT_NEAR(*first.throttle_after_apex_ms, 600, k_step_ms);

    EXPECT_FALSE(corners[1].positive_side);
    EXPECT_FLOAT_EQ(corners[1].peak_lat_g, 1.2f);
    EXPECT_EQ(corners[1].throttle_after_apex_ms, 0);  // throttle at half on the apex sample
    EXPECT_EQ(corners[1].entry_kmh(), corners[1].entry_speed);

    // The long corner with a lift is one corner, without braking.
    const CornerFigures& third = corners[2];
    EXPECT_TRUE(third.positive_side);
    EXPECT_NEAR(third.start, s[lap.stretch_starts[11]].distance, step);
    EXPECT_NEAR(third.end, s[lap.stretch_starts[14] - 1].distance, step);
    EXPECT_FALSE(third.brake_point.has_value());
    EXPECT_FALSE(third.has_brake_point());
    EXPECT_FALSE(third.braking.has_value());
}

TEST(FindCorners, NothingToFindGivesNothing) {
    EXPECT_TRUE(find_corners({}).empty());
    EXPECT_TRUE(find_corners(generate({{20000, 0.2f, 200, 200}}).samples).empty());
    // A corner that lasts the whole trace still ends at its last sample.
    const auto samples = generate({{2000, -1.0f, 100, 100}}).samples;
    const auto whole = find_corners(samples);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].start, samples.front().distance);
    EXPECT_EQ(whole[0].end, samples.back().distance);
}

TEST(CompareLapTraces, CornerDeltasAddUpToTheLapDelta) {
    const GeneratedLap ours = generate(circuit(70));  // slower through the second corner
    const GeneratedLap reference = generate(circuit(110));
    const auto our_corners = find_corners(ours.samples);
    const auto reference_corners = find_corners(reference.samples);
    ASSERT_EQ(our_corners.size(), 3u);

    const LapComparison cmp = compare_lap_traces(ours.samples, reference.samples, our_corners, reference_corners);
    ASSERT_EQ(cmp.corners.size(), 3u);
    const std::int32_t sum = std::accumulate(cmp.corners.begin(), cmp.corners.end(), cmp.to_first_corner_ms,
                                             [](std::int32_t acc, const CornerComparison& c) { return acc + c.delta_ms; });
    EXPECT_EQ(sum, cmp.lap_delta_ms);
    EXPECT_EQ(cmp.lap_delta_ms, ours.samples.back().time_ms - reference.samples.back().time_ms);
    EXPECT_GT(cmp.corners[1].time_lost_ms(), 0);  // the slow corner costs time
    for (const auto& c : cmp.corners) {
        ASSERT_TRUE(c.reference.has_value());
        EXPECT_EQ(c.reference->positive_side, c.ours.positive_side);
    }
}

TelemetryPoint point(float distance, std::int32_t time_ms) {
    TelemetryPoint p;
    p.distance = distance;
    p.time_ms = time_ms;
    return p;
}

CornerFigures corner_at(float apex, bool positive, float start) {
    CornerFigures c;
    c.apex = apex;
    c.start = start;
    c.positive_side = positive;
    return c;
}

TEST(CompareLapTraces, MatchesTheNearestReferenceCornerOnTheSameSide) {
    const std::vector<TelemetryPoint> lap{point(0, 0), point(1, 100000)};
    const std::vector<TelemetryPoint> ref{point(0, 0), point(1, 90000)};
    const std::vector<CornerFigures> ours{corner_at(0.30f, true, 0.2f), corner_at(0.60f, true, 0.5f),
                                          corner_at(0.80f, false, 0.7f)};
    const std::vector<CornerFigures> theirs{
        corner_at(0.305f, false, 0.2f),  // close, but the other side
        corner_at(0.308f, true, 0.2f),
        corner_at(0.295f, true, 0.2f),   // nearer: wins
        corner_at(0.615f, true, 0.5f),   // too far from 0.60
        corner_at(0.795f, false, 0.7f),  // a tie of 0.005 either side: the earlier wins
        corner_at(0.805f, false, 0.7f),
    };
    const LapComparison cmp = compare_lap_traces(lap, ref, ours, theirs);
    ASSERT_EQ(cmp.corners.size(), 3u);
    ASSERT_TRUE(cmp.corners[0].reference.has_value());
    EXPECT_EQ(cmp.corners[0].reference->apex, 0.295f);
    EXPECT_FALSE(cmp.corners[1].reference.has_value());
    ASSERT_TRUE(cmp.corners[2].reference.has_value());
    EXPECT_EQ(cmp.corners[2].reference->apex, 0.795f);
    // Stretches: 0.2→0.5, 0.5→0.7, 0.7→end; 10 % slower everywhere.
    EXPECT_EQ(cmp.to_first_corner_ms, 2000);
    EXPECT_EQ(cmp.corners[0].delta_ms, 3000);
    EXPECT_EQ(cmp.corners[1].delta_ms, 2000);
    EXPECT_EQ(cmp.corners[2].delta_ms, 3000);
    EXPECT_EQ(cmp.lap_delta_ms, 10000);
}

TEST(CompareLapTraces, EmptyInputs) {
    const std::vector<TelemetryPoint> lap{point(0, 0), point(1, 100000)};
    const std::vector<TelemetryPoint> ref{point(0, 0), point(1, 90000)};
    const std::vector<CornerFigures> ours{corner_at(0.3f, true, 0.2f)};

    for (const auto& cmp : {compare_lap_traces({}, ref, ours, ours), compare_lap_traces(lap, {}, ours, ours)}) {
        EXPECT_TRUE(cmp.corners.empty());
        EXPECT_EQ(cmp.to_first_corner_ms, 0);
        EXPECT_EQ(cmp.lap_delta_ms, 0);
    }
    // No corners on the analysed lap: all of the delta lies before the (absent) first one.
    const LapComparison bare = compare_lap_traces(lap, ref, {}, ours);
    EXPECT_TRUE(bare.corners.empty());
    EXPECT_EQ(bare.lap_delta_ms, 10000);
    EXPECT_EQ(bare.to_first_corner_ms, 10000);
}

}  // namespace
}  // namespace korvane
