#include "engineer/unicode_text.h"

#include <unicode/ucasemap.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

#include "base/text.h"

namespace korvane {

namespace {

// Calls `visit` with each code point, or a negative value for an ill-formed
// sequence (an encoded surrogate counts as one); stops when it answers true.
template <typename Visit>
bool any_code_point(std::string_view text, Visit visit) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t i = 0;
    while (i < length) {
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (visit(c)) return true;
    }
    return false;
}

}  // namespace

bool is_ascii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

bool has_lower_case_letter(std::string_view text) {
    return any_code_point(
        text, [](UChar32 c) { return c >= 0 && u_hasBinaryProperty(c, UCHAR_LOWERCASE); });
}

std::string lower_case(std::string_view text) {
    if (is_ascii(text)) {
        std::string lowered(text);
        for (char& c : lowered) c = ascii_lower(c);
        return lowered;
    }
    UErrorCode status = U_ZERO_ERROR;
    UCaseMap* map = ucasemap_open("", 0, &status);
    if (U_FAILURE(status)) return std::string(text);
    // Lower-casing can grow a text; three times covers every mapping.
    std::string out(text.size() * 3 + 4, '\0');
    const auto written =
        ucasemap_utf8ToLower(map, out.data(), static_cast<std::int32_t>(out.size()), text.data(),
                             static_cast<std::int32_t>(text.size()), &status);
    ucasemap_close(map);
    if (U_FAILURE(status) || written < 0) return std::string(text);
    out.resize(static_cast<std::size_t>(written));
    return out;
}

std::string lower_first_character(std::string_view text) {
    if (text.empty()) return {};
    std::size_t first = 1;
    if (static_cast<unsigned char>(text[0]) >= 0x80) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        std::int32_t end = 0;
        UChar32 c = 0;
        U8_NEXT(bytes, end, static_cast<std::int32_t>(text.size()), c);
        if (c < 0) return std::string(text);
        first = static_cast<std::size_t>(end);
    }
    return lower_case(text.substr(0, first)) + std::string(text.substr(first));
}

}  // namespace korvane
