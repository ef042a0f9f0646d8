#pragma once

// Choices stored by the name of their value: an enumeration's names in index order, read
// strictly (case matters) and written back as the same names.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "modules/record_reader.h"

namespace korvane::look_detail {

template <typename E, std::size_t N>
struct Names {
    std::array<std::string_view, N> names;
    constexpr std::string_view operator[](std::size_t i) const { return names[i]; }
};

// The name of a value, or a one-key object {"Name": null}; anything else is a RecordError
// that names the value found and lists the names expected.
template <typename E, std::size_t N>
E choice_from(const records::Json& value, const Names<E, N>& names, std::string_view field) {
    const std::string_view name = records::variant_name(value, field);
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<E>(i);
    }
    std::string expected;
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) expected += i + 1 == N ? " or " : ", ";
        expected += fmt::format("`{}`", names[i]);
    }
    records::fail(fmt::format("unknown variant `{}` for `{}`, expected {}", name, field, expected));
}

template <typename E, std::size_t N>
std::string_view choice_name(E value, const Names<E, N>& names) {
    const auto i = static_cast<std::size_t>(value);
    return i < N ? names[i] : names[0];
}

bool flag_from(const records::Json& value, std::string_view field);

}  // namespace korvane::look_detail
