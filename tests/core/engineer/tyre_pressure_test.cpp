#include "engineer/tyre_pressure.h"

#include <gtest/gtest.h>

#include "engineer/units.h"
#include "engineer_fixture.h"

namespace korvane {
namespace {

using testing::EngineerRun;
using testing::find_topic;

// A Gt3 at racing speed with every tyre on target, default settings.
EngineerRun gt3_on_target() {
    EngineerRun run;
    run.state.car_class = CarClass::Gt3;
    run.car.speed_kmh = 120.0f;
    run.car.tyre_pressure_psi = {27.5f, 27.5f, 27.5f, 27.5f};
    return run;
}

TEST(TyrePressure, OneWheelHighIsAnInfoDeflate) {
    EngineerRun run = gt3_on_target();
    run.car.tyre_pressure_psi[0] = 29.0f;
    EXPECT_TRUE(run.pass().empty());
    const auto advice = run.settled();
    ASSERT_EQ(advice.size(), 1u);
    const Advice& a = advice[0];
    EXPECT_EQ(a.category, "Tyres (Racing)");
    EXPECT_EQ(a.topic, "Pressure");
    EXPECT_EQ(a.headline, "FL pressure: 29.0 psi (target 27.5 psi)");
    EXPECT_EQ(a.action, "Deflate");
    EXPECT_EQ(a.severity, Severity::Info);
    EXPECT_FLOAT_EQ(a.score, 0.9f);
    ASSERT_EQ(a.items.size(), 1u);
    EXPECT_EQ(a.items[0].label, "FL");
    EXPECT_EQ(a.items[0].unit, "psi");
    EXPECT_FLOAT_EQ(a.items[0].value, 29.0f);
    EXPECT_FLOAT_EQ(a.items[0].target, 27.5f);
    ASSERT_TRUE(a.detail);
    EXPECT_EQ(a.detail->why, "the tyre is building more pressure than the cold setting allows for");
    EXPECT_EQ(a.detail->what_it_did, "FL 29.0 psi (target 27.5 psi)");
    EXPECT_EQ(a.detail->check_next,
              "the hot pressure on FL after two laps at pace: 27.5 psi is the target");
    // One a second while the wheel stayed out: the first pass and the one a second later.
    EXPECT_EQ(a.detail->readings, (std::vector<float>{1.5f, 1.5f}));
    EXPECT_EQ(a.detail->reading_weight, 1u);
}

TEST(TyrePressure, BothFrontsFarOverAreAWarnForTheGroup) {
    EngineerRun run = gt3_on_target();
    run.car.tyre_pressure_psi[0] = run.car.tyre_pressure_psi[1] = 30.5f;
    run.session.compound = "Soft";
    const auto advice = run.settled();
    ASSERT_EQ(advice.size(), 1u);
    EXPECT_EQ(advice[0].headline, "Fronts pressure: 30.5 psi (target 27.5 psi)");
    EXPECT_EQ(advice[0].severity, Severity::Warn);
    EXPECT_EQ(advice[0].detail->check_next,
              "the hot pressure on fronts after two laps at pace: 27.5 psi is the target");
}

TEST(TyrePressure, LowAndHighInOneReadingInflateFirst) {
    EngineerRun run = gt3_on_target();
    run.car.tyre_pressure_psi[1] = 25.0f;  // 2.5 under: still Info
    run.car.tyre_pressure_psi[2] = 29.0f;
    const auto advice = run.settled();
    ASSERT_EQ(advice.size(), 2u);
    EXPECT_EQ(advice[0].action, "Inflate");
    EXPECT_EQ(advice[0].headline, "FR pressure: 25.0 psi (target 27.5 psi)");
    EXPECT_EQ(advice[0].severity, Severity::Info);
    EXPECT_EQ(advice[0].detail->why, "the tyre is not building enough heat to reach the window");
    EXPECT_EQ(advice[1].action, "Deflate");
}

TEST(TyrePressure, SilentWhileSlowButTheDebounceRuns) {
    EngineerRun run = gt3_on_target();
    run.car.tyre_pressure_psi[3] = 30.0f;
    run.car.speed_kmh = 10.0f;
    EXPECT_TRUE(run.settled().empty());
    run.car.speed_kmh = 10.5f;
    const auto advice = run.pass();
    ASSERT_EQ(advice.size(), 1u);
    EXPECT_EQ(advice[0].headline, "RR pressure: 30.0 psi (target 27.5 psi)");
}

TEST(TyrePressure, WindowEdgesAndChangedAlertBounds) {
    const struct {
        float alert_min;
        float alert_max;
        float pressure;
        const char* expected_action;  // nullptr: inside the window
    } cases[] = {
        {26.0f, 28.5f, 28.75f, nullptr},  // target + 1.25 is inside the default window
        {26.0f, 28.5f, 26.25f, nullptr},
        {26.0f, 28.5f, 28.8f, "Deflate"},
        {26.0f, 28.5f, 26.2f, "Inflate"},
        {24.0f, 30.0f, 29.5f, nullptr},  // a changed bound: the span between the two
        {24.0f, 30.0f, 30.1f, "Deflate"},
        {30.0f, 24.0f, 23.9f, "Inflate"},  // whichever is the larger
        {26.0f, 27.0f, 27.2f, "Inflate"},  // out above the bound, yet under the 27.5 target
    };
    for (const auto& c : cases) {
        EngineerRun run = gt3_on_target();
        run.car.tyre_pressure_psi = {26.5f, 26.5f, 26.5f, 26.5f};  // inside every window below
        run.state.config.alerts.tyre_pressure_min = c.alert_min;
        run.state.config.alerts.tyre_pressure_max = c.alert_max;
        run.car.tyre_pressure_psi[0] = c.pressure;
        const auto advice = run.settled();
        if (c.expected_action == nullptr) {
            EXPECT_TRUE(advice.empty()) << c.pressure;
        } else {
            ASSERT_EQ(advice.size(), 1u) << c.pressure;
            EXPECT_EQ(advice[0].action, c.expected_action) << c.pressure;
        }
    }
}

TEST(TyrePressure, UnreportedPressureIsNotAFlatTyre) {
    EngineerRun run = gt3_on_target();
    run.car.tyre_pressure_psi = {0.0f, 0.0f, 0.0f, 0.0f};
    EXPECT_TRUE(run.settled().empty());
    EXPECT_TRUE(run.state.debounce_table.empty());
}

TEST(TyrePressure, ShownInBarAndKpa) {
    EngineerRun run = gt3_on_target();
    run.state.config.pressure_unit = PressureUnit::Bar;
    run.car.tyre_pressure_psi[0] = 29.0f;
    auto advice = run.settled();
    ASSERT_EQ(advice.size(), 1u);
    EXPECT_EQ(advice[0].headline, "FL pressure: 2.00 bar (target 1.90 bar)");
    EXPECT_EQ(advice[0].items[0].unit, "bar");
    // 1.99948 bar, shown as the headline shows it: rounded away from the target.
    EXPECT_NEAR(advice[0].items[0].value, 2.00f, 1e-5f);
    // The target is rounded once, to the step shown: 1.90 bar, in the item as in the text.
    EXPECT_NEAR(advice[0].items[0].target, 1.90f, 1e-5f);
    ASSERT_EQ(advice[0].detail->readings.size(), 2u);  // readings stay in psi
    EXPECT_NEAR(advice[0].detail->readings[0], 29.0f - 1.90f / 0.0689476f, 1e-4f);

    run.state.config.pressure_unit = PressureUnit::Kpa;
    advice = run.pass();
    // 199.95 kPa above its target: shown rounded up, away from it.
    EXPECT_EQ(advice[0].headline, "FL pressure: 200.0 kPa (target 189.6 kPa)");
    EXPECT_EQ(advice[0].items[0].unit, "kPa");
}

TEST(TyrePressure, GripAllowanceRaisesTheTargets) {
    const struct {
        bool reported;
        float grip;
        float allowance;
        float target;  // rounded once to the tenth shown, halves away from zero
    } cases[] = {
        {true, 0.9f, 0.15f, 27.7f},
        {true, 0.5f, 0.3f, 27.8f},
        {true, 1.0f, 0.0f, 27.5f},
        {false, 0.5f, 0.0f, 27.5f},
    };
    for (const auto& c : cases) {
        EngineerRun run = gt3_on_target();
        run.state.capabilities.track_grip = c.reported;
        run.session.surface_grip = c.grip;
        EXPECT_NEAR(grip_allowance(run.state, run.session), c.allowance, 1e-6f);
        run.car.tyre_pressure_psi[0] = 29.0f;
        const auto advice = run.settled();
        ASSERT_EQ(advice.size(), 1u);
        EXPECT_NEAR(advice[0].items[0].target, c.target, 1e-5f);
        EXPECT_NE(advice[0].headline.find(pressure_text(c.target, PressureUnit::Psi)), std::string::npos);
    }
}

TEST(TyrePressure, TargetOfAnAxle) {
    const struct {
        const char* name;
        float front_setting;
        float rear_setting;
        float overall_setting;
        std::optional<std::pair<float, float>> car_targets;
        std::optional<CarClass> car_class;
        float front;
        float rear;
    } cases[] = {
        {"class", 27.5f, 27.0f, 27.5f, std::nullopt, CarClass::Formula, 21.0f, 21.0f},
        {"no class", 27.5f, 27.0f, 27.5f, std::nullopt, std::nullopt, 27.5f, 27.0f},
        {"car's own", 27.5f, 27.0f, 27.5f, std::pair{26.1f, 25.4f}, CarClass::Gt3, 26.1f, 25.4f},
        {"overall setting", 27.5f, 27.0f, 26.0f, std::pair{26.1f, 25.4f}, CarClass::Gt3, 26.0f,
         26.0f},
        {"axle setting", 29.0f, 27.0f, 26.0f, std::pair{26.1f, 25.4f}, CarClass::Gt3, 29.0f, 26.0f},
        {"within 0.01 is untouched", 27.505f, 27.0f, 27.5f, std::nullopt, CarClass::Prototype,
         24.0f, 24.0f},
    };
    for (const auto& c : cases) {
        EngineerRun run;
        run.state.config.target_hot_pressure_front = c.front_setting;
        run.state.config.target_hot_pressure_rear = c.rear_setting;
        run.state.config.target_tyre_pressure = c.overall_setting;
        run.state.car_pressure_targets = c.car_targets;
        run.state.car_class = c.car_class;
        EXPECT_FLOAT_EQ(hot_pressure_target(Axle::Front, run.state), c.front) << c.name;
        EXPECT_FLOAT_EQ(hot_pressure_target(Axle::Rear, run.state), c.rear) << c.name;
    }
}

TEST(TyrePressure, ClassTargetMovesTheDefaultWindow) {
    EngineerRun run = gt3_on_target();
    run.state.car_class = CarClass::Formula;  // 21.0 psi, window 19.75..22.25
    run.car.tyre_pressure_psi = {21.0f, 21.0f, 22.0f, 22.5f};
    const auto advice = run.settled();
    ASSERT_EQ(advice.size(), 1u);
    EXPECT_EQ(advice[0].headline, "RR pressure: 22.5 psi (target 21.0 psi)");
}

// A pressure read on a cold tyre is not the one it runs at: the finding waits for the tyre to
// reach its window. A temperature of 0 is no reading and holds nothing back.
TEST(TyrePressure, HeldBackUntilTheTyreIsWarm) {
    const struct {
        const char* name;
        bool tread;
        std::array<float, 4> temps;  // core, or all three tread readings
        const char* headline;        // nullptr: nothing said
    } cases[] = {
        {"cold, as at the start", false, {61.0f, 61.0f, 61.0f, 61.0f}, nullptr},
        {"one short of the Gt3 window", false, {74.0f, 74.0f, 74.0f, 74.0f}, nullptr},
        {"at the bottom of it", false, {75.0f, 75.0f, 75.0f, 75.0f}, "All four pressure: 25.5 psi (target 27.5 psi)"},
        {"hot tyres still speak", false, {110.0f, 110.0f, 110.0f, 110.0f}, "All four pressure: 25.5 psi (target 27.5 psi)"},
        {"no reading is not cold", false, {0.0f, 0.0f, 0.0f, 0.0f}, "All four pressure: 25.5 psi (target 27.5 psi)"},
        {"only the warm fronts", false, {80.0f, 80.0f, 60.0f, 60.0f}, "Fronts pressure: 25.5 psi (target 27.5 psi)"},
        {"judged by the tread where reported", true, {60.0f, 60.0f, 60.0f, 60.0f}, nullptr},
    };
    for (const auto& c : cases) {
        EngineerRun run = gt3_on_target();
        run.car.tyre_pressure_psi = {25.5f, 25.5f, 25.5f, 25.5f};
        run.state.config.target_hot_pressure_rear = 27.5f;  // one target on both axles
        run.car.tyre_core_temp_c = c.tread ? std::array<float, 4>{90.0f, 90.0f, 90.0f, 90.0f} : c.temps;
        if (c.tread) {
            run.state.capabilities.tyre_edge_temps = true;
            run.car.tyre_temp_inner_c = run.car.tyre_temp_middle_c = run.car.tyre_temp_outer_c = c.temps;
        }
        const auto advice = run.settled();
        const Advice* pressure = find_topic(advice, "Pressure");
        if (c.headline == nullptr) {
            EXPECT_EQ(pressure, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(pressure, nullptr) << c.name;
        EXPECT_EQ(pressure->headline, c.headline) << c.name;
    }
}

// One target per wheel, rounded once: the headline, the details, the check and the items
// write the same figure, in every unit, also for a target that sits on a half.
TEST(TyrePressure, OneRoundedTargetInEveryText) {
    const struct {
        PressureUnit unit;
        float grip;
        const char* front;
        const char* rear;
    } cases[] = {
        {PressureUnit::Psi, 0.96f, "27.7 psi", "27.3 psi"},    // 27.66 and 27.26
        {PressureUnit::Psi, 0.96667f, "27.7 psi", "27.3 psi"},  // 27.65 and 27.25: halves go up, every time
        {PressureUnit::Bar, 0.96f, "1.91 bar", "1.88 bar"},
        {PressureUnit::Kpa, 0.96f, "190.7 kPa", "188.0 kPa"},
    };
    for (const auto& c : cases) {
        EngineerRun run = gt3_on_target();
        run.state.car_pressure_targets = std::pair{27.6f, 27.2f};
        run.state.capabilities.track_grip = true;
        run.session.surface_grip = c.grip;
        run.state.config.pressure_unit = c.unit;
        run.car.tyre_pressure_psi = {25.7f, 26.0f, 25.8f, 28.64f};
        const auto advice = run.settled();
        const Advice* pressure = find_topic(advice, "Pressure");
        ASSERT_NE(pressure, nullptr);
        const std::string both = std::string("Fronts ") + c.front + ", RL " + c.rear;
        EXPECT_NE(pressure->headline.find("(target " + both + ")"), std::string::npos) << pressure->headline;
        EXPECT_NE(pressure->detail->what_it_did.find(both), std::string::npos) << pressure->detail->what_it_did;
        EXPECT_NE(pressure->detail->check_next.find(std::string(c.front) + " / " + c.rear), std::string::npos)
            << pressure->detail->check_next;
        const WheelTargets targets = wheel_pressure_targets(run.state, run.session);
        EXPECT_EQ(pressure_text(targets[0], c.unit), c.front);
        EXPECT_EQ(pressure_text(targets[3], c.unit), c.rear);
        for (const AdviceItem& item : pressure->items) {
            const std::string shown = item_number_text(item.target, item.unit);
            EXPECT_TRUE(shown == c.front || shown == c.rear) << shown;
        }
        // One wheel over: its item reads the headline's figure, both rounded away from the target.
        const Advice* high = nullptr;
        for (const Advice& a : advice) {
            if (a.action == "Deflate") high = &a;
        }
        ASSERT_NE(high, nullptr);
        ASSERT_EQ(high->items.size(), 1u);
        EXPECT_NE(high->headline.find(item_number_text(high->items[0].value, high->items[0].unit)), std::string::npos)
            << high->headline;
    }
}

// A finding "seen from one reading" stayed so for minutes: it gathers one reading a second
// while the wheel stays out, the last ten kept, and starts again once the wheel is back.
TEST(TyrePressure, ReadingsGatherWhileTheWheelStaysOut) {
    EngineerRun run = gt3_on_target();
    run.car.tyre_pressure_psi[3] = 28.9f;
    run.pass();
    for (int step = 0; step < 30; ++step) {
        run.clock.advance(std::chrono::milliseconds(500));
        run.pass();
    }
    auto advice = run.pass();
    ASSERT_EQ(advice.size(), 1u);
    EXPECT_EQ(advice[0].detail->readings.size(), SeenReadings::k_kept);
    run.car.tyre_pressure_psi[3] = 27.5f;  // back in its window
    run.pass();
    run.car.tyre_pressure_psi[3] = 28.9f;
    run.clock.advance(std::chrono::seconds(3));
    advice = run.settled();
    ASSERT_EQ(advice.size(), 1u);
    EXPECT_EQ(advice[0].detail->readings.size(), 2u) << "a new run starts from its own readings";
}

}  // namespace
}  // namespace korvane
