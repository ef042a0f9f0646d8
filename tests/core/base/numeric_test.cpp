// The total-order key sorts floats as the IEEE total order does, NaNs and signed zeros included.

#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "base/numeric.h"

namespace korvane {
namespace {

TEST(TotalOrderKey, RisesThroughTheWholeOrderOfFloats) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float tiny = std::numeric_limits<float>::denorm_min();
    const std::array<float, 11> ascending{-nan, -inf, -1e30f, -1.0f, -tiny, -0.0f, 0.0f, tiny, 1.0f, inf, nan};
    for (std::size_t i = 1; i < ascending.size(); ++i)
        EXPECT_LT(total_order_key(ascending[i - 1]), total_order_key(ascending[i])) << "at " << i;
}

}  // namespace
}  // namespace korvane
