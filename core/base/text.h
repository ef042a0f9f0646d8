#pragma once

// Small text helpers shared by the readers of typed-in and stored text.

#include <string_view>

namespace korvane {

// The text without the ASCII white space (space, tab, CR, LF, VT, FF) at either end.
constexpr std::string_view trim_ascii_space(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

}  // namespace korvane
