#include "live/engineer_upkeep.h"

#include <gtest/gtest.h>

#include "live_fixtures.h"

namespace korvane {
namespace {

using testing::reading_at;

EngineerState fresh_state() { return make_engineer_state(default_config()); }

TEST(EngineerUpkeep, FrameWeightIsTheRateInSixtiethsOfASecondAtLeastOne) {
    const std::pair<std::uint64_t, std::uint32_t> cases[] = {
        {16, 1}, {50, 3}, {5, 1}, {0, 1}, {25, 2}, {1000, 60}, {5000, 60}};
    for (const auto& [rate, weight] : cases) EXPECT_EQ(frame_weight(rate), weight) << rate;
}

TEST(EngineerUpkeep, TheWindowIsClearedOnlyOnceItHasPassedItsMark) {
    EngineerState s = fresh_state();
    UpkeepMemory m;
    Reading r = reading_at(0.5f, 1, 100.0f);
    r.car.force_feedback = 1.2f;  // every reading clips
    for (int i = 0; i < 600; ++i) run_engineer_upkeep(s, m, r, i == 0, std::nullopt);
    EXPECT_EQ(s.window_frames, 600u);
    EXPECT_EQ(s.clip_frames, 600u);
    run_engineer_upkeep(s, m, r, false, std::nullopt);  // 601 frames: passed
    EXPECT_EQ(s.window_frames, 0u);
    EXPECT_EQ(s.clip_frames, 0u);
}

TEST(EngineerUpkeep, CountersFollowTheirSpeedGatesAndWeighEachReading) {
    struct Case {
        const char* name;
        float speed, brake, throttle, front_slip, rear_slip, steer;
        std::uint32_t front_lock, rear_lock, coast, understeer, oversteer;
    };
    const Case cases[] = {
        {"front lock", 100, 0.5f, 0, 0.25f, 0, 0, 3, 0, 0, 0, 0},
        {"rear lock", 100, 0.5f, 0, 0, 0.25f, 0, 0, 3, 0, 0, 3},
        {"coasting", 100, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0},
        {"too slow to count", 25, 0.5f, 0, 0.25f, 0.25f, 0, 0, 0, 0, 0, 0},
        {"understeer", 100, 0, 0.5f, 0.3f, 0.1f, 0.4f, 0, 0, 0, 3, 0},
        {"no understeer without steering", 100, 0, 0.5f, 0.3f, 0.1f, 0.1f, 0, 0, 0, 0, 0},
        {"oversteer", 100, 0, 0.5f, 0.05f, 0.3f, 0.4f, 0, 0, 0, 0, 3},
    };
    for (const Case& c : cases) {
        EngineerState s = fresh_state();
        s.config.update_rate = 50;
        UpkeepMemory m;
        Reading r = reading_at(0.5f, 1, c.speed);
        r.car.brake = c.brake;
        r.car.throttle = c.throttle;
        r.car.wheel_slip = {c.front_slip, 0, c.rear_slip, 0};
        r.car.steer_angle = c.steer;
        run_engineer_upkeep(s, m, r, true, std::nullopt);
        EXPECT_EQ(s.front_lock_frames, c.front_lock) << c.name;
        EXPECT_EQ(s.rear_lock_frames, c.rear_lock) << c.name;
        EXPECT_EQ(s.coast_frames, c.coast) << c.name;
        EXPECT_EQ(s.understeer_frames, c.understeer) << c.name;
        EXPECT_EQ(s.oversteer_frames, c.oversteer) << c.name;
        EXPECT_EQ(s.window_frames, 3u) << c.name;
    }
}

TEST(EngineerUpkeep, AShortOverRotationRunIsClearedAtFortyOrLessALongOneIsKept) {
    for (const auto& [run, kept] : {std::pair{44u, false}, std::pair{45u, false}, std::pair{46u, true}, std::pair{1u, false}}) {
        EngineerState s = fresh_state();
        UpkeepMemory m;
        s.over_rotation_run = run;
        s.over_rotation_peak = 7.0f;
        run_engineer_upkeep(s, m, reading_at(0.2f, 1, 40.0f), true, std::nullopt);
        EXPECT_EQ(s.over_rotation_run, kept ? run : 0u) << run;
        EXPECT_FLOAT_EQ(s.over_rotation_peak, kept ? 7.0f : 0.0f) << run;
    }
    EngineerState s = fresh_state();
    UpkeepMemory m;
    Reading r = reading_at(0.2f, 1, 100.0f);
    r.car.wheel_slip = {0.3f, 0, 0, 0};
    r.car.steer_angle = -0.25f;
    run_engineer_upkeep(s, m, r, true, std::nullopt);
    EXPECT_EQ(s.over_rotation_run, 1u);
    EXPECT_NEAR(s.over_rotation_peak, 0.1f * 57.2958f, 1e-4f);
}

TEST(EngineerUpkeep, RakeAveragesTakeAnOldZeroAsTheCurrentRake) {
    EngineerState s = fresh_state();
    UpkeepMemory m;
    Reading r = reading_at(0.3f, 1, 70.0f);
    r.car.ride_height_m = {0.050f, 0.070f};  // 20 mm
    run_engineer_upkeep(s, m, r, true, std::nullopt);
    EXPECT_NEAR(s.rake_low_speed, 20.0f, 1e-3f);
    EXPECT_FLOAT_EQ(s.rake_high_speed, 0.0f);
    r.car.ride_height_m = {0.050f, 0.060f};  // 10 mm
    run_engineer_upkeep(s, m, r, false, std::nullopt);
    EXPECT_NEAR(s.rake_low_speed, 0.98f * 20.0f + 0.02f * 10.0f, 1e-3f);
    r.car.speed_kmh = 200.0f;
    run_engineer_upkeep(s, m, r, false, std::nullopt);
    EXPECT_NEAR(s.rake_high_speed, 10.0f, 1e-3f);
}

TEST(EngineerUpkeep, CornerSpreadsStartOutrightAndNeedTreadTemperatures) {
    EngineerState s = fresh_state();
    UpkeepMemory m;
    Reading r = reading_at(0.3f, 1, 120.0f);
    r.car.acc_g[0] = -1.1f;
    r.car.tyre_temp_inner_c = {90, 90, 90, 90};
    r.car.tyre_temp_outer_c = {80, 85, 90, 95};
    run_engineer_upkeep(s, m, r, true, std::nullopt);
    EXPECT_EQ(s.corner_samples, 0u);  // the game reports no tread temperatures
    r.capabilities.tyre_edge_temps = true;
    run_engineer_upkeep(s, m, r, false, std::nullopt);
    EXPECT_EQ(s.corner_samples, 1u);
    EXPECT_FLOAT_EQ(s.corner_spread[0], 10.0f);
    EXPECT_FLOAT_EQ(s.corner_spread[3], -5.0f);
    r.car.tyre_temp_outer_c[0] = 90;
    run_engineer_upkeep(s, m, r, false, std::nullopt);
    EXPECT_NEAR(s.corner_spread[0], 9.8f, 1e-4f);
}

// One lap-end reading per entry: the lap count rises with the tank as given.
void drive_laps(EngineerState& s, UpkeepMemory& m, std::initializer_list<float> fuel_at_lines) {
    std::int32_t lap = 0;
    for (float fuel : fuel_at_lines) {
        Reading r = reading_at(0.0f, lap++, 150.0f);
        r.car.fuel_litres = fuel;
        run_engineer_upkeep(s, m, r, lap == 1, std::nullopt);
    }
}

TEST(EngineerUpkeep, FuelPerLapIsTheMeanOfTheLastThreeLapsAndARefuelClearsIt) {
    EngineerState s = fresh_state();
    UpkeepMemory m;
    // First line seen at 50 L: the first full lap starts at the second line.
    drive_laps(s, m, {50, 48, 45, 42.5f, 39.5f});
    ASSERT_EQ(m.fuel_per_lap.size(), 3u);
    const float mean = (3.0f + 2.5f + 3.0f) / 3.0f;
    EXPECT_NEAR(s.fuel_laps_left, 39.5f / mean, 1e-4f);

    Reading refuel = reading_at(0.3f, 4, 60.0f);
    refuel.car.fuel_litres = 80.0f;
    run_engineer_upkeep(s, m, refuel, false, std::nullopt);
    EXPECT_TRUE(m.fuel_per_lap.empty());
    EXPECT_FLOAT_EQ(s.fuel_laps_left, 0.0f);

    refuel.session.fuel_per_lap = 4.0f;  // the game's own figure wins when it has one
    run_engineer_upkeep(s, m, refuel, false, std::nullopt);
    EXPECT_FLOAT_EQ(s.fuel_laps_left, 20.0f);
}

TEST(EngineerUpkeep, TyreLapsLeftIsClampedToFiveHundredAndStartsWithTheStint) {
    struct Case {
        float wear_after_two_laps;
        float laps_left;
    };
    // Warning 96 and critical 85: the floor is 85. Wear since the stint start over 2 laps.
    const Case cases[] = {
        {99.0f, (99.0f - 85.0f) / 0.5f},  // 0.5 % a lap
        {99.998f, -1.0f},                 // 0.001 % a lap or less: no estimate
        {99.99f, 500.0f},                 // 0.005 % a lap: 2800 laps, clamped
        {80.0f, 0.0f},                    // already past the floor
    };
    for (const Case& c : cases) {
        EngineerState s = fresh_state();
        UpkeepMemory m;
        Reading r = reading_at(0.0f, 0, 150.0f);
        r.capabilities.tyre_wear = true;
        run_engineer_upkeep(s, m, r, true, std::nullopt);  // lap count 0: stint starts at 100
        r.session.completed_laps = 1;
        r.car.tyre_wear.fill((100.0f + c.wear_after_two_laps) / 2);
        run_engineer_upkeep(s, m, r, false, std::nullopt);
        r.session.completed_laps = 2;
        r.car.tyre_wear.fill(c.wear_after_two_laps);
        run_engineer_upkeep(s, m, r, false, std::nullopt);
        EXPECT_EQ(s.stint_laps, 2u);
        EXPECT_NEAR(s.tyre_laps_left[0], c.laps_left, 0.05f) << c.wear_after_two_laps;
    }
}

TEST(EngineerUpkeep, CarFactsComeWithTheCarAndCapabilitiesWithEveryReading) {
    EngineerState s = fresh_state();
    UpkeepMemory m;
    Reading r = reading_at(0.1f, 0);
    r.fixed.car_model = "ks_porsche_911_gt3_r_2016";
    run_engineer_upkeep(s, m, r, true, std::pair{27.5f, 27.0f});
    EXPECT_EQ(s.car_class, CarClass::Gt3);
    ASSERT_TRUE(s.car_pressure_targets.has_value());
    r.capabilities.brake_wear = true;
    run_engineer_upkeep(s, m, r, false, std::nullopt);
    EXPECT_TRUE(s.capabilities.brake_wear);
    EXPECT_TRUE(s.car_pressure_targets.has_value());  // kept until the car changes
}

}  // namespace
}  // namespace korvane
