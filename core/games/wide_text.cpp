#include "games/wide_text.h"

#include <cstdint>
#include <cstring>

#include "base/text.h"

namespace korvane::games {

namespace {

constexpr std::uint32_t k_replacement = 0xFFFD;

}  // namespace

std::string page_wide_text(std::span<const std::byte> page, std::size_t offset, std::size_t units) {
    std::string out;
    if (offset > page.size()) {
        return out;
    }
    const std::size_t available = (page.size() - offset) / 2;
    const std::size_t count = units < available ? units : available;
    auto unit_at = [&](std::size_t i) {
        std::uint16_t u = 0;
        std::memcpy(&u, page.data() + offset + i * 2, 2);
        return u;
    };
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint16_t u = unit_at(i);
        if (u == 0) {
            break;
        }
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 < count) {
                const std::uint16_t low = unit_at(i + 1);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    append_utf8(out, 0x10000 + ((std::uint32_t(u) - 0xD800) << 10) + (low - 0xDC00));
                    ++i;
                    continue;
                }
            }
            append_utf8(out, k_replacement);
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            append_utf8(out, k_replacement);
        } else {
            append_utf8(out, u);
        }
    }
    return out;
}

std::string cut_utf8(std::string text, std::size_t max_bytes) {
    if (text.size() <= max_bytes) {
        return text;
    }
    text.resize(utf8_prefix(text, max_bytes).size());
    return text;
}

}  // namespace korvane::games
