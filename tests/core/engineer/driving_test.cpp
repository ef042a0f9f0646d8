#include "engineer/driving.h"

#include <gtest/gtest.h>

#include "engineer_fixture.h"

namespace korvane {
namespace {

using testing::EngineerRun;
using testing::find_topic;
using namespace std::chrono_literals;

TEST(Coasting, MoreThanSixtyFramesOnceTheDebounceAllows) {
    EngineerRun run;
    run.state.window_frames = 600;
    run.state.coast_frames = 60;
    EXPECT_TRUE(run.settled().empty());

    run.state.coast_frames = 61;
    EXPECT_TRUE(run.pass().empty());
    run.clock.advance(1s);
    const auto advice = run.pass();
    ASSERT_EQ(advice.size(), 1u);
    const Advice& a = advice[0];
    EXPECT_EQ(a.category, "Driving");
    EXPECT_EQ(a.topic, "Time Loss");
    EXPECT_EQ(a.headline, "Excessive Coasting");
    EXPECT_EQ(a.action, "Keep throttle or brake");
    EXPECT_EQ(a.detail->what_it_did, "61 frames of the lap (10 %)");
    EXPECT_EQ(a.detail->check_next, "the share of the next lap spent on neither pedal");
    EXPECT_EQ(a.severity, Severity::Info);
    EXPECT_FLOAT_EQ(a.score, 0.7f);
}

TEST(Balance, UndersteerThenOversteerWithTheActionOfTheClass) {
    const struct {
        std::optional<CarClass> car_class;
        const char* front_action;
        const char* rear_action;
    } cases[] = {
        {CarClass::Road, "Softer Front Springs or ARB", "Softer Rear Springs or ARB"},
        {CarClass::Vintage, "Softer Front Springs or ARB", "Softer Rear Springs or ARB"},
        {CarClass::Gt3, "More Front Wing / Softer Front", "More Rear Wing"},
        {std::nullopt, "More Front Wing / Softer Front", "More Rear Wing"},
    };
    for (const auto& c : cases) {
        EngineerRun run;
        run.state.car_class = c.car_class;
        run.state.window_frames = 300;
        run.state.understeer_frames = 31;
        run.state.oversteer_frames = 31;
        const auto advice = run.pass();  // no debounce
        ASSERT_EQ(advice.size(), 2u);
        EXPECT_EQ(advice[0].topic, "Understeer");
        EXPECT_EQ(advice[0].headline, "High Speed Understeer");
        EXPECT_EQ(advice[0].action, c.front_action);
        EXPECT_EQ(advice[0].detail->what_it_did, "31 frames of the lap (10 %)");
        EXPECT_EQ(advice[1].topic, "Oversteer");
        EXPECT_EQ(advice[1].headline, "High Speed Oversteer");
        EXPECT_EQ(advice[1].action, c.rear_action);
        for (const Advice& a : advice) {
            EXPECT_EQ(a.category, "Balance");
            EXPECT_EQ(a.severity, Severity::Warn);
            EXPECT_FLOAT_EQ(a.score, 0.85f);
        }
    }
    EngineerRun quiet;
    quiet.state.understeer_frames = 30;
    quiet.state.oversteer_frames = 30;
    EXPECT_TRUE(quiet.pass().empty());
}

TEST(OverRotation, ALongRunIsReportedOnceThenStartedAfresh) {
    EngineerRun run;
    run.state.window_frames = 600;
    run.state.over_rotation_run = 46;
    run.state.over_rotation_peak = 7.6f;
    EXPECT_TRUE(run.pass().empty());
    EXPECT_EQ(run.state.over_rotation_run, 46u);  // not reported, so not reset
    run.clock.advance(1s);
    const auto advice = run.pass();
    ASSERT_EQ(advice.size(), 1u);
    const Advice& a = advice[0];
    EXPECT_EQ(a.category, "Driving");
    EXPECT_EQ(a.topic, "Overdriving");
    EXPECT_EQ(a.headline, "Steering over-rotated by 8°! Tyres sliding.");
    EXPECT_EQ(a.action, "Reduce steering angle by 8°");
    EXPECT_EQ(a.detail->what_it_did, "46 frames of the lap (8 %), worst excess 8°");
    EXPECT_EQ(a.severity, Severity::Warn);
    EXPECT_FLOAT_EQ(a.score, 0.95f);

    EXPECT_EQ(run.state.over_rotation_run, 0u);
    EXPECT_EQ(run.state.over_rotation_peak, 0.0f);
    EXPECT_TRUE(run.pass().empty());
    EXPECT_EQ(run.state.debounce_table.count("scrubbing"), 1u);

    // A new run past 45 frames within the grace is reported at once.
    run.state.over_rotation_run = 50;
    run.state.over_rotation_peak = 3.2f;
    const auto again = run.pass();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].action, "Reduce steering angle by 3°");
}

TEST(OverRotation, ARunOfFortyFiveIsNeverReported) {
    EngineerRun run;
    run.state.over_rotation_run = 45;
    run.state.over_rotation_peak = 20.0f;
    EXPECT_TRUE(run.settled().empty());
    EXPECT_EQ(run.state.over_rotation_run, 45u);
}

}  // namespace
}  // namespace korvane
