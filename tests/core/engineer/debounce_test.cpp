#include <gtest/gtest.h>

#include "base/clock.h"
#include "config/app_config.h"
#include "engineer/engineer.h"

namespace korvane {
namespace {

struct Step {
    int at_ms;
    bool active;
    bool reported;
};

void run_steps(const std::vector<Step>& steps) {
    FakeClock clock;
    const auto start = clock.now();
    EngineerState state = make_engineer_state(default_config());
    for (const Step& step : steps) {
        clock.set(start + std::chrono::milliseconds(step.at_ms));
        EXPECT_EQ(debounce_condition(state, "pres_0", step.active, clock), step.reported)
            << "at " << step.at_ms << " ms";
    }
}

TEST(Debounce, HoldsASecondThenRemembersTwoSeconds) {
    run_steps({
        {0, true, false},
        {500, true, false},
        {999, true, false},
        {1000, true, true},
        {1500, false, true},  // within the grace the key still answers
        {2900, false, true},
        {3000, false, false},  // two seconds after the last true: forgotten
        {3100, true, false},   // a new run needs a new full second
        {4000, true, false},
        {4100, true, true},
    });
}

TEST(Debounce, ShortGapKeepsTheFirstTime) {
    run_steps({
        {0, true, false},
        {500, true, false},
        {600, false, false},
        {1500, true, true},  // one second after the first true, though it dropped out
    });
}

TEST(Debounce, AbsentKeyIsNotAddedByAFalseTest) {
    FakeClock clock;
    EngineerState state = make_engineer_state(default_config());
    EXPECT_FALSE(debounce_condition(state, "wear_1", false, clock));
    EXPECT_TRUE(state.debounce_table.empty());
}

TEST(Debounce, FirstReportOnTheFirstReadingAtOrAfterOneSecond) {
    FakeClock clock;
    EngineerState state = make_engineer_state(default_config());
    int first_ms = -1;
    for (int ms = 0; ms <= 1200 && first_ms < 0; ms += 16) {
        if (debounce_condition(state, "tyre_temp_2", true, clock)) first_ms = ms;
        clock.advance_ms(16);
    }
    EXPECT_EQ(first_ms, 1008);
}

}  // namespace
}  // namespace korvane
