#include "engineer/tyre_wear.h"

#include <gtest/gtest.h>

#include "engineer_fixture.h"

namespace korvane {
namespace {

using namespace std::chrono_literals;
using testing::EngineerRun;

EngineerRun worn(std::array<float, 4> wear) {
    EngineerRun run;
    run.state.capabilities.tyre_wear = true;
    run.car.tyre_wear = wear;
    return run;
}

TEST(TyreWear, WarningAndCriticalLines) {
    const struct {
        float tread;
        const char* headline;  // nullptr: not listed
        Severity severity;
    } cases[] = {
        {96.0f, nullptr, Severity::Info},
        {95.9f, "FL high wear: 95.9%", Severity::Warn},
        {85.0f, "FL high wear: 85.0%", Severity::Warn},
        {84.9f, "FL WORN OUT: 84.9%", Severity::Crit},
    };
    for (const auto& c : cases) {
        EngineerRun run = worn({c.tread, 100.0f, 100.0f, 100.0f});
        EXPECT_TRUE(run.pass().empty());
        run.clock.advance(1s);
        const auto advice = run.pass();
        if (c.headline == nullptr) {
            EXPECT_TRUE(advice.empty()) << c.tread;
            continue;
        }
        ASSERT_EQ(advice.size(), 1u) << c.tread;
        EXPECT_EQ(advice[0].headline, c.headline);
        EXPECT_EQ(advice[0].severity, c.severity);
    }
}

TEST(TyreWear, WornOutBeforeHighWear) {
    EngineerRun run = worn({84.0f, 90.0f, 100.0f, 100.0f});
    run.state.stint_laps = 7;
    const auto advice = run.settled();
    ASSERT_EQ(advice.size(), 2u);
    const Advice& worn_out = advice[0];
    EXPECT_EQ(worn_out.category, "Tyres");
    EXPECT_EQ(worn_out.topic, "Wear");
    EXPECT_EQ(worn_out.headline, "FL WORN OUT: 84.0%");
    EXPECT_EQ(worn_out.action, "Box / Careful");
    EXPECT_FLOAT_EQ(worn_out.score, 0.9f);
    ASSERT_EQ(worn_out.items.size(), 1u);
    EXPECT_EQ(worn_out.items[0].label, "FL life");
    EXPECT_EQ(worn_out.items[0].unit, "%");
    EXPECT_FLOAT_EQ(worn_out.items[0].value, 84.0f);
    EXPECT_FLOAT_EQ(worn_out.items[0].target, 100.0f);
    EXPECT_EQ(worn_out.detail->why, "7 laps on this set");
    EXPECT_EQ(worn_out.detail->what_it_did, "FL 84.0%");
    EXPECT_EQ(worn_out.detail->check_next, "the life on FL at the end of the next lap");
    EXPECT_EQ(worn_out.detail->readings, std::vector<float>{12.0f});
    EXPECT_EQ(advice[1].headline, "FR high wear: 90.0%");
}

TEST(TyreWear, WhyAndCheckTexts) {
    EngineerRun run = worn({90.0f, 91.0f, 100.0f, 100.0f});
    run.state.tyre_laps_left = {12.4f, 9.6f, -1.0f, -1.0f};
    auto advice = run.settled();
    ASSERT_EQ(advice.size(), 1u);
    EXPECT_EQ(advice[0].headline, "Fronts high wear: 90.0%");
    EXPECT_EQ(advice[0].detail->why, "no complete lap on this set yet");
    EXPECT_EQ(advice[0].detail->check_next,
              "the life on fronts at the end of the next lap: ~9 laps left at this rate");

    run.state.tyre_laps_left[0] = -1.0f;
    advice = run.pass();
    EXPECT_EQ(advice[0].detail->check_next, "the life on fronts at the end of the next lap");
}

TEST(TyreWear, CriticalAboveWarningListsEverythingAsWornOut) {
    EngineerRun run = worn({95.0f, 90.0f, 100.0f, 100.0f});
    run.state.config.alerts.wear_critical = 98.0f;
    const auto advice = run.settled();
    ASSERT_EQ(advice.size(), 1u);
    EXPECT_EQ(advice[0].headline, "Fronts WORN OUT: 90.0%");
}

TEST(TyreWear, NothingWithoutWearData) {
    EXPECT_TRUE(worn({0.0f, 0.0f, 0.0f, 0.0f}).settled().empty());
    EngineerRun unreported = worn({50.0f, 50.0f, 50.0f, 50.0f});
    unreported.state.capabilities.tyre_wear = false;
    EXPECT_TRUE(unreported.settled().empty());
    EXPECT_TRUE(unreported.state.debounce_table.empty());
}

}  // namespace
}  // namespace korvane
