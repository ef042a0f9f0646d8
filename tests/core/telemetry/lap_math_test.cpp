#include "telemetry/lap_math.h"
#include "telemetry/lap_split.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace korvane {
namespace {

TelemetryPoint at(float distance, std::int32_t time_ms) {
    TelemetryPoint p;
    p.distance = distance;
    p.time_ms = time_ms;
    return p;
}

SampleRing ring_of(std::initializer_list<float> distances, std::size_t capacity = k_sample_ring_capacity) {
    SampleRing ring(capacity);
    std::int32_t t = 0;
    for (float d : distances) ring.push(at(d, t += 16));
    return ring;
}

std::vector<float> distances_of(const std::vector<TelemetryPoint>& samples) {
    std::vector<float> out;
    for (const auto& s : samples) out.push_back(s.distance);
    return out;
}

TEST(ValueAtDistance, ClampsInterpolatesAndTruncates) {
    const std::vector<TelemetryPoint> lap{at(0.1f, 1000), at(0.2f, 2000), at(0.5f, 5000)};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float position;
        std::int32_t ms;
    } cases[] = {
        {0.0f, 1000}, {0.1f, 1000}, {0.15f, 1500}, {0.2f, 2000}, {0.35f, 3500}, {0.5f, 5000}, {0.9f, 5000}, {nan, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(value_at_distance(lap, c.position), c.ms) << c.position;
    EXPECT_EQ(value_at_distance({}, 0.5f), std::nullopt);

    // Truncated toward zero on both sides of 0.
    const std::vector<TelemetryPoint> small{at(0, -3), at(1, 0), at(2, 3)};
    EXPECT_EQ(value_at_distance(small, 0.5f), -1);
    EXPECT_EQ(value_at_distance(small, 1.5f), 1);
}

TEST(ValueAtDistance, NearlyEqualPositionsTakeTheLaterTime) {
    const float a = 0.5f;
    const float b = std::nextafter(std::nextafter(a, 1.0f), 1.0f);  // two steps: 1.19e-7 apart
    const std::vector<TelemetryPoint> lap{at(0, 0), at(a, 1000), at(b, 3000), at(1, 9000)};
    EXPECT_EQ(value_at_distance(lap, std::nextafter(a, 1.0f)), 3000);
}

TEST(ValueAtDistance, SaturatesAtTheLargestWholeNumber) {
    const std::vector<TelemetryPoint> lap{at(0, 2147483000), at(1, std::numeric_limits<std::int32_t>::max())};
    EXPECT_EQ(value_at_distance(lap, 0.999f), std::numeric_limits<std::int32_t>::max());
}

TEST(LapDeltaAt, DifferenceInsideBothLapsOnly) {
    const std::vector<TelemetryPoint> lap{at(0, 0), at(0.5f, 50000), at(1, 100000)};
    const std::vector<TelemetryPoint> reference{at(0.1f, 9000), at(0.6f, 59000)};
    EXPECT_EQ(lap_delta_at(lap, reference, 0.5f), 1000);
    EXPECT_EQ(lap_delta_at(lap, reference, 0.1f), 1000);
    EXPECT_EQ(lap_delta_at(reference, lap, 0.6f), -1000);
    EXPECT_EQ(lap_delta_at(lap, reference, 0.05f), std::nullopt);  // before the reference starts
    EXPECT_EQ(lap_delta_at(lap, reference, 0.7f), std::nullopt);   // after it ends
    EXPECT_EQ(lap_delta_at(lap, {}, 0.5f), std::nullopt);
    EXPECT_EQ(lap_delta_at({}, reference, 0.5f), std::nullopt);
    EXPECT_EQ(lap_delta_at(lap, reference, std::numeric_limits<float>::quiet_NaN()), std::nullopt);
}

TEST(FormatLapMs, MinutesAndPaddedSeconds) {
    const struct {
        std::int32_t ms;
        const char* text;
    } cases[] = {
        {92456, "1:32.456"}, {92000, "1:32.000"}, {0, "—"},          {-5, "—"},
        {1, "0:00.001"},     {59999, "0:59.999"}, {60000, "1:00.000"}, {3723004, "62:03.004"},
        {102317, "1:42.317"}, {61005, "1:01.005"},
        // Past 4.6 hours a float of the whole time no longer holds the milliseconds.
        {16'800'001, "280:00.001"}, {2'147'483'647, "35791:23.647"},
    };
    for (const auto& c : cases) EXPECT_EQ(format_lap_ms(c.ms), c.text) << c.ms;
    EXPECT_EQ(format_lap_time(92456), "1:32.456");
}

TEST(SampleRing, KeepsTheNewestOldestFirst) {
    SampleRing ring(3);
    for (int i = 0; i < 5; ++i) ring.push(at(0, i));
    ASSERT_EQ(ring.size(), 3u);
    EXPECT_EQ(ring.oldest().time_ms, 2);
    EXPECT_EQ(ring.newest().time_ms, 4);
    std::vector<std::int32_t> order;
    for (const auto& s : ring) order.push_back(s.time_ms);
    EXPECT_EQ(order, (std::vector<std::int32_t>{2, 3, 4}));
    EXPECT_EQ(ring.to_vector().size(), 3u);
    ring.clear();
    EXPECT_TRUE(ring.empty());
    ring.push(at(0, 9));
    EXPECT_EQ(ring.oldest().time_ms, 9);

    SampleRing full;
    EXPECT_EQ(full.capacity(), 9000u);
    for (int i = 0; i <= 9000; ++i) full.push(at(0, i));
    EXPECT_EQ(full.size(), 9000u);
    EXPECT_EQ(full.oldest().time_ms, 1);
    EXPECT_EQ(full.newest().time_ms, 9000);
}

TEST(CurrentLap, TraceStartsAfterTheNewestBigDrop) {
    const struct {
        std::initializer_list<float> ring;
        std::vector<float> trace;
    } cases[] = {
        {{0.8f, 0.9f, 0.1f, 0.2f}, {0.1f, 0.2f}},
        {{0.9f, 0.05f, 0.5f, 0.95f, 0.02f, 0.1f}, {0.02f, 0.1f}},
        {{0.3f, 0.29f, 0.31f}, {0.3f, 0.29f, 0.31f}},  // noise is not a new lap
        {{0.75f, 0.25f}, {0.75f, 0.25f}},              // a drop of exactly 0.5 is not either
        {{0.9f, 0.1f}, {0.1f}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        const SampleRing ring = ring_of(c.ring);
        const auto trace = current_lap_trace(ring);
        std::vector<float> got;
        for (const TelemetryPoint* p : trace) got.push_back(p->distance);
        EXPECT_EQ(got, c.trace);
        if (!trace.empty()) {
            EXPECT_EQ(trace.back(), &ring.newest());
        }
    }
}

TEST(CurrentLap, StartIsAfterTheNewestFallOfAnySize) {
    const struct {
        std::initializer_list<float> ring;
        std::size_t start;
    } cases[] = {
        {{0.8f, 0.9f, 0.1f, 0.2f}, 2},
        {{0.3f, 0.29f, 0.31f}, 1},
        {{0.1f, 0.2f, 0.3f}, 0},
        {{0.5f, 0.5f}, 0},
        {{}, 0},
    };
    for (const auto& c : cases) {
        const SampleRing ring = ring_of(c.ring);
        EXPECT_EQ(current_lap_start(ring), c.start);
    }
    EXPECT_EQ(distances_of(current_lap_samples(ring_of({0.8f, 0.9f, 0.1f, 0.2f}))), (std::vector<float>{0.1f, 0.2f}));
    EXPECT_TRUE(current_lap_samples(SampleRing{}).empty());

    // After the ring has wrapped, indices still count from the oldest sample kept.
    SampleRing wrapped = ring_of({0.6f, 0.7f, 0.8f, 0.9f, 0.1f, 0.2f}, 4);
    EXPECT_EQ(current_lap_start(wrapped), 2u);
}

TEST(SampleWindow, NewestCountOldestFirst) {
    const SampleRing ring = ring_of({0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_EQ(distances_of(sample_window(ring, 2)), (std::vector<float>{0.3f, 0.4f}));
    EXPECT_EQ(sample_window(ring, 10).size(), 4u);
    EXPECT_TRUE(sample_window(ring, 0).empty());
    EXPECT_TRUE(sample_window(SampleRing{}, 5).empty());
}

SharedLap lap(bool valid, std::int32_t ms, std::size_t samples, float tag) {
    auto l = std::make_shared<LapData>();
    l->valid = valid;
    l->lap_time_ms = ms;
    for (std::size_t i = 0; i < samples; ++i) l->telemetry_trace.push_back(at(tag, 0));
    return l;
}

TEST(BestAndLastLap, FirstOfEqualsAndNewestQualifying) {
    const std::vector<SharedLap> laps{
        lap(true, 90000, 1, 0.0f),   // best: the first of two equal times
        lap(false, 80000, 1, 0.1f),  // invalid
        lap(true, 90000, 1, 0.2f),
        nullptr,                     // nothing there
        lap(true, 85000, 0, 0.3f),   // no samples
        lap(true, 0, 1, 0.4f),       // no time
        lap(true, 95000, 2, 0.5f),   // last
        lap(false, 70000, 1, 0.6f),  // newest, but invalid
    };
    const auto [best, last] = best_and_last_lap_samples(laps);
    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(best[0].distance, 0.0f);
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last[0].distance, 0.5f);

    const std::vector<SharedLap> none{lap(false, 90000, 1, 0), lap(true, -1, 1, 0)};
    const auto empty = best_and_last_lap_samples(none);
    EXPECT_TRUE(empty.best.empty());
    EXPECT_TRUE(empty.last.empty());
}

TEST(SectorSplitTimes, MarksWhereTheSectorsEnd) {
    const std::vector<TelemetryPoint> lap{at(0, 0), at(0.25f, 25000), at(0.5f, 50000), at(1, 100000)};
    const struct {
        std::array<std::int32_t, 3> sectors;
        std::vector<float> marks;
    } cases[] = {
        {{30000, 30000, 40000}, {0.3f, 0.6f}},  // the third sum falls on the line
        {{30000, 0, 30000}, {0.3f, 0.6f}},      // an untimed sector adds nothing
        {{-5, 30000, 0}, {0.3f}},
        {{0, 0, 0}, {}},
        {{60000, 60000, 0}, {0.6f}},  // the second sum is past the last sample
        {{50, 0, 0}, {}},             // 0.0005 is too close to the line
        {{100, 0, 0}, {0.001f}},
    };
    for (const auto& c : cases) {
        const auto marks = sector_split_times(lap, c.sectors);
        ASSERT_EQ(marks.size(), c.marks.size());
        for (std::size_t i = 0; i < marks.size(); ++i) EXPECT_NEAR(marks[i], c.marks[i], 1e-6f);
    }
    EXPECT_TRUE(sector_split_times({}, {30000, 30000, 30000}).empty());
    // A sum equal to the first sample's time is not after it.
    const std::vector<TelemetryPoint> late{at(0.1f, 5000), at(1, 100000)};
    EXPECT_TRUE(sector_split_times(late, {5000, 0, 0}).empty());
}

TEST(SectorSplitTimes, SamplesAtTheEndsOfTheTimeRangeStillInterpolate) {
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    const std::vector<TelemetryPoint> lap{at(0, lo), at(1, hi)};
    const auto marks = sector_split_times(lap, {1, 0, 0});  // 1 ms is half way from lo to hi
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_NEAR(marks[0], 0.5f, 1e-6f);
}

}  // namespace
}  // namespace korvane

namespace korvane {
namespace {

TelemetryPoint split_point(float distance, std::int32_t time_ms) {
    TelemetryPoint p;
    p.distance = distance;
    p.time_ms = time_ms;
    return p;
}

TEST(TimedParts, AddUpToTheTimedLap) {
    // A trace that stops short of the line at an even pace of 1000 ms per tenth.
    std::vector<TelemetryPoint> trace;
    for (int i = 0; i <= 9; ++i) trace.push_back(split_point(0.1f * static_cast<float>(i), 1000 * i));
    const std::vector<float> cuts{0.25f, 0.5f, 0.75f};
    struct Case {
        std::int32_t lap_ms;
        std::vector<std::int32_t> parts;
    };
    const Case cases[] = {
        {10000, {2500, 2500, 2500, 2500}},  // the trace's pace carried to the line
        {11000, {2750, 2750, 2750, 2750}},  // scaled to the timed lap
        {0, {2500, 2500, 2500, 1500}},      // untimed: the trace's own times, to its last sample
    };
    for (const Case& c : cases) {
        const std::vector<std::int32_t> parts = timed_parts(trace, cuts, c.lap_ms);
        EXPECT_EQ(parts, c.parts) << c.lap_ms;
    }
    // A cut at the line is the lap's end; the times never fall.
    EXPECT_EQ(timed_cut_times(trace, std::vector<float>{0.5f, 1.0f}, 11000), (std::vector<std::int32_t>{5500, 11000}));
    std::vector<TelemetryPoint> back = trace;
    back[6].time_ms = 100;
    const std::vector<std::int32_t> at = timed_cut_times(back, std::vector<float>{0.5f, 0.6f, 0.65f}, 10000);
    EXPECT_EQ(at[1], at[0]);
    EXPECT_GE(at[2], at[1]);
    EXPECT_EQ(timed_parts({}, cuts, 9000), (std::vector<std::int32_t>{0, 0, 0, 9000}));
}

}  // namespace
}  // namespace korvane
