#include "engineer/tyre_temperature.h"

#include <gtest/gtest.h>

#include "engineer_fixture.h"

namespace korvane {
namespace {

using namespace std::chrono_literals;
using testing::EngineerRun;

EngineerRun gt3_at_speed(std::array<float, 4> core) {
    EngineerRun run;
    run.state.car_class = CarClass::Gt3;
    run.car.speed_kmh = 120.0f;
    run.car.tyre_core_temp_c = core;
    return run;
}

TEST(TyreTemperature, ColdFrontsOfAGt3) {
    EngineerRun run = gt3_at_speed({70.0f, 70.0f, 85.0f, 85.0f});
    EXPECT_TRUE(run.pass().empty());
    run.clock.advance(999ms);
    EXPECT_TRUE(run.pass().empty());
    run.clock.advance(1ms);
    const auto advice = run.pass();
    ASSERT_EQ(advice.size(), 1u);
    const Advice& a = advice[0];
    EXPECT_EQ(a.category, "Tyres");
    EXPECT_EQ(a.topic, "Temperature");
    EXPECT_EQ(a.headline, "Fronts COLD: 70°C (core)");
    EXPECT_EQ(a.action, "Warm tyres");
    EXPECT_TRUE(a.items.empty());
    EXPECT_EQ(a.detail->why,
              "not enough energy is going into the tyre to bring it into its window");
    EXPECT_EQ(a.detail->what_it_did, "Fronts 70°C (window from 75°C)");
    EXPECT_EQ(a.detail->check_next,
              "the temperature on fronts after a lap at pace: the window starts at 75°C");
    // One a second per wheel while it held: the first pass and the one a second later.
    EXPECT_EQ(a.detail->readings, (std::vector<float>{5.0f, 5.0f, 5.0f, 5.0f}));
    EXPECT_EQ(a.detail->reading_weight, 1u);
    EXPECT_EQ(a.severity, Severity::Warn);
    EXPECT_FLOAT_EQ(a.score, 0.95f);
}

TEST(TyreTemperature, TheTextNeverShowsTheValueOnTheBoundItCrossed) {
    // 74.6 °C against a window from 75 °C, 100.2 °C against one to 100 °C.
    const auto advice = gt3_at_speed({74.6f, 90.0f, 100.2f, 90.0f}).settled();
    ASSERT_EQ(advice.size(), 2u);
    EXPECT_EQ(advice[0].headline, "RL OVERHEATING: 101°C (core)");
    EXPECT_EQ(advice[0].detail->what_it_did, "RL 101°C (window to 100°C)");
    EXPECT_EQ(advice[1].headline, "FL COLD: 74°C (core)");
    EXPECT_EQ(advice[1].detail->what_it_did, "FL 74°C (window from 75°C)");
    EXPECT_EQ(advice[1].subject, "FL");
}

TEST(TyreTemperature, OverheatingIsCriticalAndSortsFirst) {
    EngineerRun run = gt3_at_speed({70.0f, 90.0f, 104.0f, 90.0f});
    const auto advice = run.settled();
    ASSERT_EQ(advice.size(), 2u);
    EXPECT_EQ(advice[0].topic, "Overheat");
    EXPECT_EQ(advice[0].headline, "RL OVERHEATING: 104°C (core)");
    EXPECT_EQ(advice[0].action, "Cool tyres");
    EXPECT_EQ(advice[0].severity, Severity::Crit);
    EXPECT_EQ(advice[0].detail->what_it_did, "RL 104°C (window to 100°C)");
    EXPECT_EQ(advice[0].detail->check_next,
              "the temperature on RL a lap after the change: the window ends at 100°C");
    EXPECT_EQ(advice[0].detail->readings, (std::vector<float>{4.0f, 4.0f}));
    EXPECT_EQ(advice[1].topic, "Temperature");
}

TEST(TyreTemperature, WindowByClassOrBySetting) {
    const struct {
        std::optional<CarClass> car_class;
        float alert_min;
        float alert_max;
        float temp;
        const char* topic;  // nullptr: inside the window
    } cases[] = {
        {CarClass::Gt3, 70.0f, 105.0f, 74.9f, "Temperature"},
        {CarClass::Gt3, 70.0f, 105.0f, 75.0f, nullptr},  // on the bound is inside
        {CarClass::Gt3, 70.0f, 105.0f, 100.0f, nullptr},
        {CarClass::Gt3, 70.0f, 105.0f, 101.0f, "Overheat"},
        {CarClass::Gt3, 60.0f, 105.0f, 72.0f, nullptr},  // a changed setting wins for every class
        {CarClass::Formula, 60.0f, 105.0f, 104.0f, nullptr},
        {CarClass::Formula, 70.0f, 105.0f, 84.0f, "Temperature"},
        {CarClass::Vintage, 70.0f, 105.0f, 91.0f, "Overheat"},
        {std::nullopt, 70.0f, 105.0f, 69.0f, "Temperature"},  // no class: the setting
        {std::nullopt, 70.0f, 105.0f, 104.0f, nullptr},
        {CarClass::Road, 110.0f, 80.0f, 108.0f, nullptr},  // swapped bounds still a window
        {CarClass::Road, 110.0f, 80.0f, 111.0f, "Overheat"},
    };
    for (const auto& c : cases) {
        EngineerRun run = gt3_at_speed({c.temp, c.temp, c.temp, c.temp});
        run.state.car_class = c.car_class;
        run.state.config.alerts.tyre_temp_min = c.alert_min;
        run.state.config.alerts.tyre_temp_max = c.alert_max;
        const auto advice = run.settled();
        if (c.topic == nullptr) {
            EXPECT_TRUE(advice.empty()) << c.temp;
        } else {
            ASSERT_EQ(advice.size(), 1u) << c.temp;
            EXPECT_EQ(advice[0].topic, c.topic) << c.temp;
            EXPECT_EQ(advice[0].headline.substr(0, 9), "All four ") << c.temp;
        }
    }
}

TEST(TyreTemperature, SpeedGateKeepsTheKeysUntested) {
    EngineerRun run = gt3_at_speed({90.0f, 90.0f, 110.0f, 90.0f});
    EXPECT_TRUE(run.pass().empty());
    run.car.speed_kmh = 100.0f;  // at the gate: nothing tested, nothing forgotten
    for (int i = 0; i < 5; ++i) {
        run.clock.advance(60s);
        EXPECT_TRUE(run.pass().empty());
    }
    EXPECT_EQ(run.state.debounce_table.count("tyre_temp_2"), 1u);
    run.car.speed_kmh = 101.0f;
    const auto advice = run.pass();
    ASSERT_EQ(advice.size(), 1u);
    EXPECT_EQ(advice[0].headline, "RL OVERHEATING: 110°C (core)");
}

TEST(TyreTemperature, NoDataMeansNothingAtAnySpeed) {
    EngineerRun run = gt3_at_speed({0.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(run.settled().empty());
    EXPECT_TRUE(run.state.debounce_table.empty());
}

TEST(TyreTemperature, TreadMeanWhenTheGameReportsIt) {
    EngineerRun run = gt3_at_speed({0.0f, 0.0f, 0.0f, 0.0f});
    run.state.capabilities.tyre_edge_temps = true;
    run.car.tyre_temp_inner_c = {80.0f, 90.0f, 90.0f, 90.0f};
    run.car.tyre_temp_middle_c = {90.0f, 90.0f, 90.0f, 90.0f};
    run.car.tyre_temp_outer_c = {100.0f, 90.0f, 90.0f, 90.0f};
    EXPECT_TRUE(run.settled().empty());  // 80/90/100 is 90, inside 75..100

    run.car.tyre_temp_outer_c[1] = 30.0f;  // FR: 70 on average
    const auto advice = run.settled();
    ASSERT_EQ(advice.size(), 1u);
    EXPECT_EQ(advice[0].headline, "FR COLD: 70°C (tread)");
}

TEST(TyreTemperature, Fahrenheit) {
    EngineerRun run = gt3_at_speed({62.0f, 90.0f, 90.0f, 90.0f});
    run.state.config.temp_unit = TempUnit::Fahrenheit;
    const auto advice = run.settled();
    ASSERT_EQ(advice.size(), 1u);
    // 143.6 °F below its window: shown rounded down, away from it.
    EXPECT_EQ(advice[0].headline, "FL COLD: 143°F (core)");
    EXPECT_EQ(advice[0].detail->what_it_did, "FL 143°F (window from 167°F)");
    EXPECT_EQ(advice[0].detail->readings, (std::vector<float>{13.0f, 13.0f}));  // readings stay in °C
}

}  // namespace
}  // namespace korvane
