#include <array>
#include <string>

#include "base/text.h"
#include "engineer/engineer.h"
#include "engineer/unicode_text.h"

namespace korvane {

namespace {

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
