#pragma once

// Little-endian fields at fixed offsets of a copied page. Every read is checked
// against the page's length; a field past the end reads as 0, so a short page
// can never be read beyond.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace korvane::games {

static_assert(std::endian::native == std::endian::little, "the simulator pages are little-endian");

inline std::int32_t page_i32(std::span<const std::byte> page, std::size_t offset) {
    std::int32_t value = 0;
    if (offset <= page.size() && page.size() - offset >= sizeof value) {
        std::memcpy(&value, page.data() + offset, sizeof value);
    }
    return value;
}

inline float page_f32(std::span<const std::byte> page, std::size_t offset) {
    float value = 0;
    if (offset <= page.size() && page.size() - offset >= sizeof value) {
        std::memcpy(&value, page.data() + offset, sizeof value);
    }
    return value;
}

template <std::size_t N>
std::array<float, N> page_f32s(std::span<const std::byte> page, std::size_t offset) {
    std::array<float, N> values{};
    for (std::size_t i = 0; i < N; ++i) {
        values[i] = page_f32(page, offset + i * 4);
    }
    return values;
}

}  // namespace korvane::games
