#include "engineer/brake_wear.h"

#include <gtest/gtest.h>

#include "engineer_fixture.h"

namespace korvane {
namespace {

using testing::EngineerRun;

EngineerRun braked(std::array<float, 4> pads, std::array<float, 4> discs) {
    EngineerRun run;
    run.state.capabilities.brake_wear = true;
    run.car.brake_pad_mm = pads;
    run.car.brake_disc_mm = discs;
    return run;
}

constexpr std::array<float, 4> k_new_discs{32.0f, 32.0f, 32.0f, 32.0f};

TEST(BrakeWear, PadLines) {
    const struct {
        float pad;
        const char* headline;  // nullptr: not listed
        const char* action;
        Severity severity;
    } cases[] = {
        {12.0f, nullptr, nullptr, Severity::Info},
        {11.9f, "FL pads low: 11.9 mm", "Plan a stop", Severity::Warn},
        {8.0f, "FL pads low: 8.0 mm", "Plan a stop", Severity::Warn},
        {7.5f, "FL PADS DONE: 7.5 mm", "Box", Severity::Crit},
    };
    for (const auto& c : cases) {
        EngineerRun run = braked({c.pad, 20.0f, 20.0f, 20.0f}, k_new_discs);
        const auto advice = run.settled();
        if (c.headline == nullptr) {
            EXPECT_TRUE(advice.empty()) << c.pad;
            continue;
        }
        ASSERT_EQ(advice.size(), 1u) << c.pad;
        EXPECT_EQ(advice[0].category, "Brakes");
        EXPECT_EQ(advice[0].topic, "Wear");
        EXPECT_EQ(advice[0].headline, c.headline);
        EXPECT_EQ(advice[0].action, c.action);
        EXPECT_EQ(advice[0].severity, c.severity);
        EXPECT_EQ(advice[0].items[0].label, "FL pad");
        EXPECT_FLOAT_EQ(advice[0].items[0].target, 8.0f);
        EXPECT_FLOAT_EQ(advice[0].detail->readings[0], c.pad - 12.0f);
        EXPECT_EQ(advice[0].detail->check_next,
                  "the same figure on FL two laps from now: below 8 mm it is a stop rather than a "
                  "plan");
    }
}

TEST(BrakeWear, FourThinDiscs) {
    EngineerRun run = braked({20.0f, 20.0f, 20.0f, 20.0f}, {28.0f, 28.0f, 28.0f, 28.0f});
    const auto advice = run.settled();
    ASSERT_EQ(advice.size(), 1u);
    const Advice& a = advice[0];
    EXPECT_EQ(a.headline, "All four disc thin: 28.0 mm");
    EXPECT_EQ(a.action, "Plan a stop");
    EXPECT_EQ(a.severity, Severity::Warn);
    EXPECT_EQ(a.detail->why,
              "braking energy is worn off the friction material, and there is a finite amount of "
              "it");
    EXPECT_EQ(a.detail->what_it_did, "All four 28.0 mm");
    EXPECT_EQ(a.detail->check_next,
              "the same figure on all four two laps from now: below 28 mm it is a stop rather than "
              "a plan");
    ASSERT_EQ(a.items.size(), 4u);
    EXPECT_EQ(a.items[3].label, "RR disc");
    EXPECT_EQ(a.items[3].unit, "mm");
    EXPECT_FLOAT_EQ(a.items[3].target, 27.5f);
    EXPECT_EQ(a.detail->readings, (std::vector<float>{-1.0f, -1.0f, -1.0f, -1.0f}));
}

TEST(BrakeWear, UnreportedValuesAreNeverListed) {
    // A disc of 0 is one the game did not fill.
    EXPECT_TRUE(
        braked({20.0f, 20.0f, 20.0f, 20.0f}, {0.0f, 32.0f, 32.0f, 32.0f}).settled().empty());
    // No pad reported: discs are not looked at either.
    EXPECT_TRUE(braked({0.0f, 0.0f, 0.0f, 0.0f}, {20.0f, 20.0f, 20.0f, 20.0f}).settled().empty());
    EngineerRun unreported = braked({5.0f, 5.0f, 5.0f, 5.0f}, {20.0f, 20.0f, 20.0f, 20.0f});
    unreported.state.capabilities.brake_wear = false;
    EXPECT_TRUE(unreported.settled().empty());
}

TEST(BrakeWear, PadsBeforeDiscs) {
    EngineerRun run = braked({10.0f, 11.0f, 20.0f, 20.0f}, {32.0f, 32.0f, 28.5f, 32.0f});
    const auto advice = run.settled();
    ASSERT_EQ(advice.size(), 2u);
    EXPECT_EQ(advice[0].headline, "Fronts pads low: 10.0 mm");
    EXPECT_EQ(advice[1].headline, "RL disc thin: 28.5 mm");
}

}  // namespace
}  // namespace korvane
