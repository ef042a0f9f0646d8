#include "base/signed_text.h"

#include <algorithm>

#include <fmt/format.h>

namespace korvane {

std::string signed_fixed(double value, int decimals) {
    std::string out = fmt::format("{:+.{}f}", value, std::clamp(decimals, 0, 6));
    // Only digits 0 after the sign (and the point): the minus of a small negative value.
    if (out.front() == '-' && out.find_first_not_of("0.", 1) == std::string::npos) out.front() = '+';
    return out;
}

}  // namespace korvane
