#include "base/clock.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

TEST(Clock, FakeClockMovesOnlyWhenTold) {
    FakeClock clock;
    const auto start = clock.now();
    EXPECT_EQ(clock.now(), start);
    clock.advance_ms(250);
    EXPECT_EQ(elapsed_ms(start, clock.now()), 250);
    clock.advance(std::chrono::seconds(2));
    EXPECT_EQ(elapsed_ms(start, clock.now()), 2250);
}

TEST(Clock, ElapsedIsNeverNegative) {
    FakeClock clock;
    const auto later = clock.now() + std::chrono::milliseconds(40);
    EXPECT_EQ(elapsed_ms(later, clock.now()), 0);
}

TEST(Clock, SteadyClockDoesNotGoBack) {
    const Clock& clock = steady_clock();
    const auto a = clock.now();
    const auto b = clock.now();
    EXPECT_LE(a, b);
}

}  // namespace
}  // namespace korvane
