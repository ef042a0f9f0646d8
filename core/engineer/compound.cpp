#include <unicode/ucasemap.h>
#include <unicode/utf8.h>

#include <array>
#include <string>

#include "engineer/engineer.h"

namespace korvane {

namespace {

bool is_valid_utf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t i = 0;
    while (i < length) {
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) return false;
    }
    return true;
}

bool is_ascii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// `word` is lower-case ASCII; `text` is already lower-cased or plain ASCII.
bool contains(std::string_view text, std::string_view word) {
    if (word.size() > text.size()) return false;
    for (std::size_t at = 0; at + word.size() <= text.size(); ++at) {
        std::size_t i = 0;
        while (i < word.size() && ascii_lower(text[at + i]) == word[i]) ++i;
        if (i == word.size()) return true;
    }
    return false;
}

// Full Unicode lower-casing, for the rare name outside ASCII.
std::string lower_case(std::string_view text) {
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

std::string_view classify_lowered(std::string_view lowered) {
    constexpr std::array<std::string_view, 4> street{"street", "sport", "eco", "semislick"};
    for (std::string_view word : street) {
        if (contains(lowered, word)) return "Street";
    }
    if (contains(lowered, "wet") || contains(lowered, "rain")) return "Wet";
    return "Racing";
}

}  // namespace

std::string_view classify_compound(std::string_view compound) {
    if (!is_valid_utf8(compound)) return classify_lowered({});
    // Lower-casing plain ASCII in full Unicode is the ASCII fold, so the usual
    // name is searched in place without a copy.
    if (is_ascii(compound)) return classify_lowered(compound);
    const std::string lowered = lower_case(compound);
    return classify_lowered(lowered);
}

}  // namespace korvane
