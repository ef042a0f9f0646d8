// Thinning a lap for drawing: short laps whole, long ones to the first point of each
// six-hundredth, a bucket crossed back and forth kept at each crossing. A lap's own trace and
// references to the points of the lap being driven thin the same way.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "telemetry/lap_math.h"

namespace korvane {
namespace {

std::vector<TelemetryPoint> lap_of(std::size_t count) {
    std::vector<TelemetryPoint> points(count);
    for (std::size_t i = 0; i < count; ++i) {
        points[i].distance = static_cast<float>(i) / static_cast<float>(count - 1);
        points[i].time_ms = static_cast<std::int32_t>(i * 16);
    }
    return points;
}

// Both forms of thinning, checked to agree, so each test covers the two.
std::vector<TelemetryPoint> thin(const std::vector<TelemetryPoint>& points) {
    std::vector<const TelemetryPoint*> refs;
    for (const TelemetryPoint& p : points) refs.push_back(&p);
    std::vector<TelemetryPoint> from_refs = thin_lap_samples(refs);
    const std::vector<TelemetryPoint> from_trace = lap_sample_refs(points);
    // Compared by time: a NaN position never equals itself.
    EXPECT_TRUE(std::ranges::equal(from_refs, from_trace, {}, &TelemetryPoint::time_ms, &TelemetryPoint::time_ms));
    return from_refs;
}

TEST(LapThinning, ShortLapsAreCopiedWhole) {
    std::vector<TelemetryPoint> lap = lap_of(600);
    lap[10].distance = 0.9f;  // whatever the distances
    lap[11].distance = std::nanf("");
    const std::vector<TelemetryPoint> thinned = thin(lap);
    ASSERT_EQ(thinned.size(), 600u);
    EXPECT_EQ(thinned[10].time_ms, lap[10].time_ms);
    EXPECT_TRUE(thin({}).empty());
}

TEST(LapThinning, LongLapsKeepTheFirstPointOfEachSixHundredth) {
    const std::vector<TelemetryPoint> lap = lap_of(7000);
    const std::vector<TelemetryPoint> thinned = thin(lap);
    ASSERT_EQ(thinned.size(), 601u);
    EXPECT_EQ(thinned.front(), lap.front());
    EXPECT_EQ(thinned.back(), lap.back());  // the first (and only) point that reaches 1
    for (std::size_t i = 1; i < thinned.size(); ++i) {
        const auto bucket = static_cast<unsigned>(std::floor(thinned[i].distance * 600.0f));
        const auto before = static_cast<unsigned>(std::floor(thinned[i - 1].distance * 600.0f));
        EXPECT_EQ(bucket, before + 1) << i;
    }

    // 2,000 samples round a lap: one point per six-hundredth that holds a sample.
    EXPECT_EQ(thin(lap_of(2000)).size(), 601u);
}

TEST(LapThinning, ABucketCrossedBackAndForthKeepsEachCrossing) {
    std::vector<TelemetryPoint> lap = lap_of(700);
    for (TelemetryPoint& p : lap) p.distance = 0.5f;
    // 0.5 and just below it lie in buckets 300 and 299.
    lap[100].distance = 0.4995f;
    lap[101].distance = 0.5f;
    lap[102].distance = 0.4995f;
    lap[200].distance = std::nanf("");  // bucket 0
    lap[300].distance = 7.0f;           // clamped to 1: bucket 600
    std::vector<std::int32_t> kept;
    for (const TelemetryPoint& p : thin(lap)) kept.push_back(p.time_ms / 16);
    EXPECT_EQ(kept, (std::vector<std::int32_t>{0, 100, 101, 102, 103, 200, 201, 300, 301}));
}

// Fed the lap being driven after every sample, as a screen does frame by frame, the growing
// thinner gives what thinning the whole lap afresh gives: through the 600-point switch, over
// the line into a new lap, and once the ring drops the lap's first points.
TEST(GrowingLapThinner, AgreesWithThinningAfreshAfterEverySample) {
    const struct {
        const char* what;
        std::size_t ring;
        std::size_t lap;
        std::size_t samples;
    } cases[] = {
        {"two laps of 1,500 in a large ring", 9000, 1500, 3200},
        {"a lap longer than the ring", 1000, 2500, 3000},
        {"short laps that never pass 600", 9000, 400, 1000},
        {"a frame now and then: several samples between calls", 9000, 1300, 2800},
    };
    for (const auto& c : cases) {
        SampleRing ring(c.ring);
        GrowingLapThinner thinner;
        std::size_t mismatches = 0;
        for (std::size_t i = 0; i < c.samples; ++i) {
            TelemetryPoint p;
            p.distance = static_cast<float>(i % c.lap) / static_cast<float>(c.lap);
            p.time_ms = static_cast<std::int32_t>(i);
            ring.push(p);
            if (c.lap == 1300 && i % 7 != 0) continue;
            const std::vector<TelemetryPoint>& grown = thinner.update(ring);
            const std::vector<TelemetryPoint> fresh = thin_lap_samples(current_lap_trace(ring));
            if (!std::ranges::equal(grown, fresh, {}, &TelemetryPoint::time_ms, &TelemetryPoint::time_ms)) ++mismatches;
        }
        EXPECT_EQ(mismatches, 0u) << c.what;
    }
}

}  // namespace
}  // namespace korvane
