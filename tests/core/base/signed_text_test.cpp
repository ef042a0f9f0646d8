// Signed readings: the sign always shown, never a minus on a value that rounds to zero.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/signed_text.h"

namespace korvane {
namespace {

TEST(SignedFixed, SignAlwaysShownAndNoMinusZero) {
    const struct {
        double value;
        int decimals;
        std::string text;
    } cases[] = {
        {3.86, 2, "+3.86"}, {-0.42, 2, "-0.42"}, {0.0, 0, "+0"},        {-0.0, 2, "+0.00"},
        {-0.004, 2, "+0.00"}, {-0.005001, 2, "-0.01"}, {-0.4, 0, "+0"}, {-0.6, 0, "-1"},
        {-12.0, 0, "-12"},  {-0.0004, 3, "+0.000"}, {7.25, 1, "+7.2"},  // halves to even, as everywhere
    };
    for (const auto& c : cases) EXPECT_EQ(signed_fixed(c.value, c.decimals), c.text) << c.value;
}

}  // namespace
}  // namespace korvane
