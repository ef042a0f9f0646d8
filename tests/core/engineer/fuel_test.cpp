#include "engineer/fuel.h"

#include <gtest/gtest.h>

#include "engineer_fixture.h"

namespace korvane {
namespace {

using testing::EngineerRun;
using testing::find_topic;
using namespace std::chrono_literals;

TEST(FuelLow, FewerLapsThanTheWarningLine) {
    const struct {
        float laps_left;
        const char* headline;  // nullptr: no finding
    } cases[] = {
        {2.96f, "FUEL LOW: 2.9 laps"},  // cut down: the tank does not hold three
        {0.4f, "FUEL LOW: 0.4 laps"},
        {3.0f, nullptr},
        {0.0f, nullptr},  // fuel per lap not known
    };
    for (const auto& c : cases) {
        EngineerRun run;
        run.state.fuel_laps_left = c.laps_left;
        const auto advice = run.pass();
        if (!c.headline) {
            EXPECT_TRUE(advice.empty()) << c.laps_left;
            continue;
        }
        ASSERT_EQ(advice.size(), 1u);
        const Advice& a = advice[0];
        EXPECT_EQ(a.category, "Strategy");
        EXPECT_EQ(a.topic, "Fuel");
        EXPECT_EQ(a.headline, c.headline);
        EXPECT_EQ(a.action, "BOX BOX BOX");
        EXPECT_TRUE(a.items.empty());
        EXPECT_FALSE(a.detail);
        EXPECT_EQ(a.severity, Severity::Crit);
        EXPECT_FLOAT_EQ(a.score, 1.0f);
    }
}

TEST(RaceFinish, FuelNeededToTheEndAgainstTheTank) {
    const struct {
        const char* name;
        SessionKind kind;
        std::int32_t total_laps, completed;
        float position, time_left_ms;
        std::int32_t best_ms, last_ms;
        float in_tank;
        const char* headline;  // nullptr: no finding
        float needed;
    } cases[] = {
        // 15 laps to go, 2.5 a lap and the 1 litre margin: 38.5 needed.
        {"lap race short", SessionKind::Race, 20, 5, 0.3f, 0, 0, 0, 37.4f, "Short 1.1 L", 38.5f},
        {"lap race enough", SessionKind::Race, 20, 5, 0.3f, 0, 0, 0, 37.6f, nullptr, 0},
        {"last lap", SessionKind::Race, 20, 19, 0.9f, 0, 0, 0, 0.5f, "Short 3.0 L", 3.5f},
        {"race over", SessionKind::Race, 20, 20, 0.1f, 0, 0, 0, 0.0f, nullptr, 0},
        // 600 s over a 100 s best: 6 laps exactly, 16 litres.
        {"timed short", SessionKind::Race, 0, 3, 0.5f, 600000, 100000, 110000, 14.9f, "Short 1.1 L",
         16.0f},
        {"timed enough", SessionKind::Race, 0, 3, 0.5f, 600000, 100000, 110000, 15.1f, nullptr, 0},
        {"timed by the last lap", SessionKind::Race, 0, 3, 0.5f, 600000, 0, 150000, 9.9f,
         "Short 1.1 L", 11.0f},
        // Before any lap is timed a lap counts as 120 s: 5 laps, 13.5 litres.
        {"timed untimed laps", SessionKind::Hotlap, 0, 0, 0.5f, 600000, 0, 0, 12.4f, "Short 1.1 L",
         13.5f},
        {"partial lap rounds up", SessionKind::TimeAttack, 0, 0, 0.5f, 610000, 100000, 0, 17.0f,
         "Short 1.5 L", 18.5f},
        {"practice", SessionKind::Practice, 20, 5, 0.3f, 0, 0, 0, 1.0f, nullptr, 0},
        {"qualifying", SessionKind::Qualifying, 0, 0, 0.5f, 600000, 0, 0, 1.0f, nullptr, 0},
        {"no end", SessionKind::Race, 0, 3, 0.5f, 0, 100000, 0, 1.0f, nullptr, 0},
    };
    for (const auto& c : cases) {
        EngineerRun run;
        run.session.kind = c.kind;
        run.session.total_laps = c.total_laps;
        run.session.completed_laps = c.completed;
        run.session.track_position = c.position;
        run.session.session_time_left_ms = c.time_left_ms;
        run.session.best_lap_ms = c.best_ms;
        run.session.last_lap_ms = c.last_ms;
        run.session.fuel_per_lap = 2.5f;
        run.car.fuel_litres = c.in_tank;
        const auto advice = run.pass();
        if (!c.headline) {
            EXPECT_TRUE(advice.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(advice.size(), 1u) << c.name;
        const Advice& a = advice[0];
        EXPECT_EQ(a.category, "Strategy");
        EXPECT_EQ(a.topic, "Race Finish");
        EXPECT_EQ(a.headline, c.headline) << c.name;
        EXPECT_EQ(a.action, "Save Fuel / Box");
        ASSERT_EQ(a.items.size(), 1u);
        EXPECT_EQ(a.items[0].label, "Need");
        EXPECT_EQ(a.items[0].unit, "L");
        EXPECT_FLOAT_EQ(a.items[0].value, c.in_tank);
        EXPECT_FLOAT_EQ(a.items[0].target, c.needed) << c.name;
        EXPECT_FALSE(a.detail);
        EXPECT_EQ(a.severity, Severity::Warn);
        EXPECT_FLOAT_EQ(a.score, 0.8f);
    }
}

TEST(RaceFinish, UnknownFuelUseAndTheMarginSetting) {
    EngineerRun run;
    run.session.kind = SessionKind::Race;
    run.session.total_laps = 10;
    run.car.fuel_litres = 1.0f;
    EXPECT_TRUE(run.pass().empty());  // fuel per lap not known

    run.session.fuel_per_lap = 2.0f;
    run.state.config.fuel_safety_margin = 3.0f;
    const auto advice = run.pass();
    ASSERT_EQ(advice.size(), 1u);
    EXPECT_EQ(advice[0].headline, "Short 22.0 L");
    EXPECT_FLOAT_EQ(advice[0].items[0].target, 23.0f);
}

TEST(FuelRules, LowFuelAndRaceFinishTogether) {
    EngineerRun run;
    run.state.fuel_laps_left = 1.0f;
    run.session.kind = SessionKind::Race;
    run.session.total_laps = 10;
    run.session.fuel_per_lap = 2.0f;
    run.car.fuel_litres = 2.0f;
    const auto advice = run.pass();
    ASSERT_EQ(advice.size(), 2u);
    EXPECT_EQ(advice[0].headline, "FUEL LOW: 1.0 laps");
    EXPECT_EQ(advice[1].headline, "Short 19.0 L");
}

TEST(FfbClipping, ShareOfTheWindowWhileMoving) {
    EngineerRun run;
    run.state.window_frames = 600;
    run.state.clip_frames = 36;          // 6 %
    EXPECT_TRUE(run.settled().empty());  // parked: tested false
    EXPECT_EQ(run.state.debounce_table.count("ffb_clip"), 0u);

    run.car.speed_kmh = 80.0f;
    EXPECT_TRUE(run.pass().empty());
    run.clock.advance(1s);
    const auto advice = run.pass();
    ASSERT_EQ(advice.size(), 1u);
    const Advice& a = advice[0];
    EXPECT_EQ(a.category, "Force Feedback");
    EXPECT_EQ(a.topic, "Clipping");
    EXPECT_EQ(a.headline, "FFB Clipping: 6.0% of time");
    EXPECT_EQ(a.action, "Lower FFB Gain");
    ASSERT_EQ(a.items.size(), 1u);
    EXPECT_EQ(a.items[0].label, "Clip Ratio");
    EXPECT_EQ(a.items[0].unit, "%");
    EXPECT_FLOAT_EQ(a.items[0].value, 6.0f);
    EXPECT_EQ(a.items[0].target, 0.0f);
    EXPECT_EQ(a.detail->what_it_did, "36 frames of the lap (6 %)");
    EXPECT_EQ(a.severity, Severity::Warn);
    EXPECT_FLOAT_EQ(a.score, 1.0f);

    // Down to 5 % exactly: silent, and the key is fed false until it is forgotten.
    run.state.clip_frames = 30;
    EXPECT_TRUE(run.pass().empty());
    run.clock.advance(2s);
    EXPECT_TRUE(run.pass().empty());
    EXPECT_EQ(run.state.debounce_table.count("ffb_clip"), 0u);

    run.state.window_frames = 0;  // a window just closed
    run.state.clip_frames = 0;
    EXPECT_TRUE(run.settled().empty());
}

}  // namespace
}  // namespace korvane
