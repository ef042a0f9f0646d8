#include "live/lap_figures.h"

#include <gtest/gtest.h>

#include <limits>

namespace korvane {
namespace {

// A lap of samples 16 ms apart; `locked` marks the samples with a front wheel locked.
LapRecord lap_with(const std::vector<bool>& locked) {
    LapRecord lap;
    std::int32_t t = 0;
    for (bool lock : locked) {
        TelemetryPoint p;
        p.time_ms = t;
        t += 16;
        p.speed = 150;
        p.brake = lock ? 0.9f : 0.0f;
        p.detail.measured = true;
        p.detail.wheel_slip = {lock ? 0.3f : 0.05f, 0.05f, 0.05f, 0.05f};
        lap.telemetry_trace.push_back(p);
    }
    return lap;
}

std::vector<bool> pattern(std::initializer_list<std::pair<bool, int>> runs) {
    std::vector<bool> out;
    for (auto [value, count] : runs) out.insert(out.end(), static_cast<std::size_t>(count), value);
    return out;
}

TEST(LapFigures, EventsAreCountedOnceWhatEverFlickersInsideAQuarterSecond) {
    struct Case {
        const char* name;
        std::vector<bool> locked;
        std::int32_t count;
    };
    const Case cases[] = {
        {"none", pattern({{false, 100}}), 0},
        {"one long lock", pattern({{false, 10}, {true, 40}, {false, 10}}), 1},
        {"flicker within 250 ms", pattern({{true, 3}, {false, 5}, {true, 3}, {false, 10}, {true, 2}}), 1},
        {"two apart", pattern({{true, 3}, {false, 20}, {true, 3}}), 2},
    };
    for (const Case& c : cases) {
        LapRecord lap = lap_with(c.locked);
        compute_lap_figures(lap);
        EXPECT_EQ(lap.lockup_count, c.count) << c.name;
    }
}

// Times from a page or a peer may be anywhere in their range; the gaps between them are
// wider than 32 bits hold.
TEST(LapFigures, TimesAtTheEndsOfTheirRangeGiveSoundFigures) {
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();

    LapRecord locks = lap_with({true, false, true});
    locks.telemetry_trace[0].time_ms = lo;
    locks.telemetry_trace[1].time_ms = 0;
    locks.telemetry_trace[2].time_ms = 1;
    compute_lap_figures(locks);
    EXPECT_EQ(locks.lockup_count, 2);  // 1 − INT32_MIN ms apart: two events

    LapRecord slow;
    for (const auto& [t, gas] : {std::pair{lo, 0.0f}, std::pair{hi, 1.0f}}) {
        TelemetryPoint p;
        p.time_ms = t;
        p.gas = gas;
        slow.telemetry_trace.push_back(p);
    }
    compute_lap_figures(slow);
    EXPECT_GT(slow.throttle_smoothness, 99.0f);  // one press over some fifty days
}

TEST(LapFigures, ScrubbingIsAnOverRotationRunLongerThanFortyFiveFrames) {
    for (const auto& [run, incidents, frames] :
         {std::tuple{45, 0, 1u}, std::tuple{46, 1, 1u}, std::tuple{16, 1, 3u}, std::tuple{15, 0, 3u}}) {
        LapRecord lap;
        for (int i = 0; i < run + 10; ++i) {
            TelemetryPoint p;
            p.time_ms = i * 16;
            p.speed = 100;
            p.steer = i < run ? 0.35f : 0.0f;
            p.detail.measured = true;
            p.detail.wheel_slip = {i < run ? 0.3f : 0.0f, 0, 0, 0};
            lap.telemetry_trace.push_back(p);
        }
        compute_lap_figures(lap, frames);
        EXPECT_EQ(lap.scrubbing_incidents, incidents) << run << " samples of " << frames;
        EXPECT_NEAR(lap.max_steering_over_rotation, 0.2f * 57.2958f, 1e-3f);
        EXPECT_EQ(lap.understeer_count, 1);
    }
}

TEST(LapFigures, RideHeightIsTheMeanOfTheLowestTwentiethPerAxle) {
    LapRecord lap;
    for (int i = 0; i < 40; ++i) {
        TelemetryPoint p;
        p.detail.measured = true;
        p.detail.ride_height_m = {0.050f + 0.001f * static_cast<float>(i), i < 20 ? 0.0f : 0.070f};
        lap.telemetry_trace.push_back(p);
    }
    compute_lap_figures(lap);
    EXPECT_NEAR(lap.avg_ride_height[0], 0.0505f, 1e-6f);  // the lowest two: 50 and 51 mm
    EXPECT_NEAR(lap.avg_ride_height[1], 0.070f, 1e-6f);   // axles that report nothing don't count
}

TEST(LapFigures, SmoothnessIsHundredForStillControlsAndFallsWithTheirTravel) {
    LapRecord still, busy;
    for (int i = 0; i < 101; ++i) {
        TelemetryPoint p;
        p.time_ms = i * 10;  // one second in all
        p.gas = 0.5f;
        p.steer = 0.1f;
        still.telemetry_trace.push_back(p);
        p.gas = i % 2 == 0 ? 0.49f : 0.51f;   // 2 units of pedal travel a second
        p.steer = i % 2 == 0 ? 0.095f : 0.105f;  // 1 unit of wheel travel a second
        busy.telemetry_trace.push_back(p);
    }
    compute_lap_figures(still);
    compute_lap_figures(busy);
    EXPECT_FLOAT_EQ(still.throttle_smoothness, 100.0f);
    EXPECT_FLOAT_EQ(still.steering_smoothness, 100.0f);
    EXPECT_NEAR(busy.throttle_smoothness, 50.0f, 0.1f);
    EXPECT_NEAR(busy.steering_smoothness, 50.0f, 0.1f);
}

}  // namespace
}  // namespace korvane
