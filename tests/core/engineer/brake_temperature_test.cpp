#include "engineer/brake_temperature.h"

#include <gtest/gtest.h>

#include "engineer_fixture.h"

namespace korvane {
namespace {

using testing::EngineerRun;

TEST(BrakeTemperature, ClassLimitsOrTheConfiguredOne) {
    const struct {
        std::optional<CarClass> car_class;
        float configured;
        TempUnit unit;
        std::array<float, 4> temps;
        const char* headline;  // nullptr: no finding
        const char* what_it_did;
        const char* check_next;
        std::vector<float> readings;
    } cases[] = {
        {CarClass::Gt3,
         800.0f,
         TempUnit::Celsius,
         {700, 700, 520, 520},
         "All four brakes cooking: 700°C",
         "All four 700°C (ceiling 500°C)",
         "the peak on all four through the next lap: 500°C is the ceiling",
         {200, 200, 20, 20}},
        {CarClass::Gt3, 750.0f, TempUnit::Celsius, {700, 700, 520, 520}, nullptr, "", "", {}},
        {CarClass::Gt3,
         750.0f,
         TempUnit::Celsius,
         {760, 700, 520, 520},
         "FL brakes cooking: 760°C",
         "FL 760°C (ceiling 750°C)",
         "the peak on FL through the next lap: 750°C is the ceiling",
         {10}},
        {std::nullopt, 800.0f, TempUnit::Celsius, {790, 790, 700, 700}, nullptr, "", "", {}},
        {std::nullopt,
         800.0f,
         TempUnit::Celsius,
         {0, 0, 801, 820},
         "Rears brakes cooking: 820°C",
         "Rears 820°C (ceiling 800°C)",
         "the peak on rears through the next lap: 800°C is the ceiling",
         {1, 20}},
        // Only the front is over: the ceiling is the front limit.
        {CarClass::Formula,
         800.0f,
         TempUnit::Fahrenheit,
         {950, 0, 0, 0},
         "FL brakes cooking: 1742°F",
         "FL 1742°F (ceiling 1652°F)",
         "the peak on FL through the next lap: 1652°F is the ceiling",
         {50}},
    };
    for (const auto& c : cases) {
        EngineerRun run;
        run.state.car_class = c.car_class;
        run.state.config.alerts.brake_temp_max = c.configured;
        run.state.config.temp_unit = c.unit;
        run.car.brake_temp_c = c.temps;
        EXPECT_TRUE(run.pass().empty());
        run.clock.advance(std::chrono::seconds(1));
        const auto advice = run.pass();
        if (!c.headline) {
            EXPECT_TRUE(advice.empty()) << c.temps[0];
            continue;
        }
        ASSERT_EQ(advice.size(), 1u) << c.headline;
        const Advice& a = advice[0];
        EXPECT_EQ(a.category, "Brakes");
        EXPECT_EQ(a.topic, "Overheat");
        EXPECT_EQ(a.headline, c.headline);
        EXPECT_EQ(a.action, "Move bias / Cool down");
        EXPECT_EQ(a.detail->what_it_did, c.what_it_did);
        EXPECT_EQ(a.detail->check_next, c.check_next);
        EXPECT_EQ(a.detail->readings, c.readings);
        EXPECT_EQ(a.detail->reading_weight, 1u);
        EXPECT_EQ(a.severity, Severity::Crit);
        EXPECT_FLOAT_EQ(a.score, 1.0f);
    }
}

TEST(BrakeTemperature, TheLowestLimitOverIsTheCeilingAndEachWheelHasItsOwnDebounce) {
    EngineerRun run;
    run.state.car_class = CarClass::Gt3;
    run.car.brake_temp_c = {700, 0, 0, 0};
    run.pass();
    run.clock.advance(std::chrono::milliseconds(600));
    run.car.brake_temp_c = {700, 0, 510, 0};  // the rear wheel's key starts now
    run.pass();
    run.clock.advance(std::chrono::milliseconds(400));
    auto advice = run.pass();
    ASSERT_EQ(advice.size(), 1u);
    EXPECT_EQ(advice[0].headline, "FL brakes cooking: 700°C");
    // Both wheels over: the rear limit is the ceiling, for the front wheel's reading too.
    EXPECT_EQ(advice[0].detail->what_it_did, "FL 700°C (ceiling 500°C)");
    EXPECT_EQ(advice[0].detail->readings, std::vector<float>{200});

    run.clock.advance(std::chrono::milliseconds(600));
    advice = run.pass();
    ASSERT_EQ(advice.size(), 1u);
    EXPECT_EQ(advice[0].headline, "Left side brakes cooking: 700°C");
    EXPECT_EQ(advice[0].detail->readings, (std::vector<float>{200, 10}));
}

TEST(BrakeBias, OneAxleLockingMoreThanTwiceTheOther) {
    const struct {
        std::uint32_t front, rear;
        const char* headline;  // nullptr: no finding
        const char* action;
        const char* what_it_did;
        Severity severity;
        float score;
    } cases[] = {
        {14, 6, nullptr, "", "", Severity::Info, 0},
        {15, 6, "FRONT Locking detected", "Move Bias REARWARDS",
         "15 frames of front lock against 6 at the rear", Severity::Warn, 0.85f},
        {12, 9, nullptr, "", "", Severity::Info, 0},
        {14, 7, nullptr, "", "", Severity::Info, 0},  // exactly twice
        {7, 14, nullptr, "", "", Severity::Info, 0},
        {6, 15, "REAR Locking (Danger!)", "Move Bias FORWARDS",
         "15 frames of rear lock against 6 at the front", Severity::Crit, 0.95f},
        {0, 21, "REAR Locking (Danger!)", "Move Bias FORWARDS",
         "21 frames of rear lock against 0 at the front", Severity::Crit, 0.95f},
        {0xFFFFFFFFu, 0xFFFFFFFFu, nullptr, "", "", Severity::Info, 0},  // saturated, no wrap
    };
    for (const auto& c : cases) {
        EngineerRun run;
        run.state.front_lock_frames = c.front;
        run.state.rear_lock_frames = c.rear;
        const auto advice = run.pass();  // no debounce: the first pass reports
        if (!c.headline) {
            EXPECT_TRUE(advice.empty()) << c.front << "/" << c.rear;
            continue;
        }
        ASSERT_EQ(advice.size(), 1u) << c.front << "/" << c.rear;
        const Advice& a = advice[0];
        EXPECT_EQ(a.category, "Brakes");
        EXPECT_EQ(a.topic, "Bias");
        EXPECT_EQ(a.headline, c.headline);
        EXPECT_EQ(a.action, c.action);
        EXPECT_EQ(a.detail->what_it_did, c.what_it_did);
        EXPECT_TRUE(a.detail->readings.empty());
        EXPECT_EQ(a.severity, c.severity);
        EXPECT_FLOAT_EQ(a.score, c.score);
    }
}

}  // namespace
}  // namespace korvane
