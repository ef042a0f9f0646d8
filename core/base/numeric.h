#pragma once

// Float-to-integer conversions that cannot go wrong: truncated toward zero, saturated at
// the integer's range, NaN giving 0.

#include <bit>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

namespace korvane {

template <std::integral Int, std::floating_point Float>
constexpr Int saturate_cast(Float value) {
    if (std::isnan(value)) return 0;
    constexpr auto lo = std::numeric_limits<Int>::min();
    constexpr auto hi = std::numeric_limits<Int>::max();
    // Compare in long double so the bounds themselves are not rounded away.
    const long double v = static_cast<long double>(value);
    if (v <= static_cast<long double>(lo)) return lo;
    if (v >= static_cast<long double>(hi)) return hi;
    return static_cast<Int>(value);
}

// An integer result narrowed to i32, saturating.
constexpr std::int32_t saturate_i32(std::int64_t value) {
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

// A key whose unsigned order is the IEEE total order of the floats
// (−NaN < −∞ < … < −0 < +0 < … < +∞ < +NaN), so a NaN score still sorts the same way every
// time instead of poisoning the comparison.
constexpr std::uint32_t total_order_key(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    return (bits & 0x80000000u) != 0 ? ~bits : (bits | 0x80000000u);
}

}  // namespace korvane
