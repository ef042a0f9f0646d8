#include "games/western_text.h"

#include <array>
#include <cstdint>

#include "telemetry/json_text.h"

namespace korvane::games {

namespace {

// Windows-1252 from 0x80 to 0x9F; 0 marks a byte the code page leaves unassigned.
constexpr std::array<std::uint16_t, 32> k_cp1252_high{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

std::uint32_t cp1252_code_point(unsigned char byte) {
    if (byte < 0x80 || byte >= 0xA0) return byte;
    const std::uint16_t mapped = k_cp1252_high[byte - 0x80];
    return mapped == 0 ? 0xFFFD : mapped;
}

}  // namespace

std::string western_text_as_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = utf8_length_at(bytes, i);
        if (n == 0) {
            append_utf8(out, cp1252_code_point(static_cast<unsigned char>(bytes[i])));
            ++i;
        } else {
            out.append(bytes.substr(i, n));
            i += n;
        }
    }
    return out;
}

}  // namespace korvane::games
