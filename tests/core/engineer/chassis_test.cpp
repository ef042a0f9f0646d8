#include "engineer/chassis.h"

#include <gtest/gtest.h>

#include "engineer_fixture.h"

namespace korvane {
namespace {

using testing::EngineerRun;
using testing::find_topic;
using namespace std::chrono_literals;

TEST(Bottoming, WheelsPastThirtyFramesAndTheLargestCount) {
    const struct {
        std::array<std::uint32_t, 4> frames;
        const char* what_it_did;  // nullptr: no finding
        std::vector<float> readings;
        const char* check_next;
    } cases[] = {
        {{30, 30, 30, 30}, nullptr, {}, nullptr},
        {{0, 0, 31, 0},
         "RL: 31 frames of the lap (5 %)",
         {1.0f},
         "the bottoming count on RL over the same lap, once it is raised"},
        {{40, 55, 0, 12},
         "Fronts: 55 frames of the lap (9 %)",
         {10.0f, 25.0f},
         "the bottoming count on fronts over the same lap, once it is raised"},
    };
    for (const auto& c : cases) {
        EngineerRun run;
        run.state.bottoming_frames = c.frames;
        run.state.window_frames = 600;
        EXPECT_TRUE(run.pass().empty());  // the debounce needs its second
        run.clock.advance(1s);
        const auto advice = run.pass();
        if (!c.what_it_did) {
            EXPECT_TRUE(advice.empty());
            EXPECT_EQ(run.state.debounce_table.count("bottoming"), 0u);
            continue;
        }
        ASSERT_EQ(advice.size(), 1u) << c.what_it_did;
        const Advice& a = advice[0];
        EXPECT_EQ(a.category, "Suspension");
        EXPECT_EQ(a.topic, "Bottoming");
        EXPECT_EQ(a.headline, "Chassis bottoming out!");
        EXPECT_EQ(a.action, "Increase ride height or stiffness");
        EXPECT_EQ(a.detail->what_it_did, c.what_it_did);
        EXPECT_EQ(a.detail->check_next, c.check_next);
        EXPECT_EQ(a.detail->readings, c.readings);
        EXPECT_EQ(a.detail->reading_weight, 1u);
        EXPECT_EQ(a.severity, Severity::Crit);
        EXPECT_FLOAT_EQ(a.score, 0.95f);
    }
}

TEST(AeroRake, LossAboveTenMillimetresAtSpeed) {
    const struct {
        float speed, low, high;
        const char* headline;  // nullptr: no finding
    } cases[] = {
        {200.0f, 25.0f, 12.5f, "Rear dropping too much at high speed (-12.5mm)"},
        {150.0f, 25.0f, 12.5f, nullptr},  // not above the speed
        {200.0f, 0.0f, 12.5f, nullptr},   // no low-speed reading yet
        {200.0f, 25.0f, 0.0f, nullptr},   // no high-speed reading yet
        {200.0f, 22.5f, 12.5f, nullptr},  // exactly 10 mm
    };
    for (const auto& c : cases) {
        EngineerRun run;
        run.car.speed_kmh = c.speed;
        run.state.rake_low_speed = c.low;
        run.state.rake_high_speed = c.high;
        const auto advice = run.settled();
        if (!c.headline) {
            EXPECT_TRUE(advice.empty()) << c.speed << " " << c.low << " " << c.high;
            continue;
        }
        ASSERT_EQ(advice.size(), 1u);
        const Advice& a = advice[0];
        EXPECT_EQ(a.category, "Aerodynamics");
        EXPECT_EQ(a.topic, "Rake Loss");
        EXPECT_EQ(a.headline, c.headline);
        EXPECT_EQ(a.action, "Stiffen Rear Springs or add Packers");
        EXPECT_EQ(a.detail->what_it_did, "-12.5 mm between low and high speed");
        EXPECT_TRUE(a.detail->readings.empty());
        EXPECT_EQ(a.detail->reading_weight, 0u);
        EXPECT_EQ(a.severity, Severity::Warn);
        EXPECT_FLOAT_EQ(a.score, 0.85f);
    }
}

// Below the speed gate the key is left alone; a loss of exactly 10 mm tests it false.
TEST(AeroRake, TheGateLeavesTheKeyAloneAndTenMillimetresTestsItFalse) {
    EngineerRun run;
    run.car.speed_kmh = 200.0f;
    run.state.rake_low_speed = 25.0f;
    run.state.rake_high_speed = 12.5f;
    run.pass();
    ASSERT_EQ(run.state.debounce_table.count("aero_rake"), 1u);

    run.car.speed_kmh = 150.0f;
    run.clock.advance(5s);
    EXPECT_TRUE(run.pass().empty());
    EXPECT_EQ(run.state.debounce_table.count("aero_rake"), 1u);

    run.car.speed_kmh = 200.0f;
    run.state.rake_low_speed = 22.5f;
    EXPECT_TRUE(run.pass().empty());
    EXPECT_EQ(run.state.debounce_table.count("aero_rake"), 0u);
}

}  // namespace
}  // namespace korvane
