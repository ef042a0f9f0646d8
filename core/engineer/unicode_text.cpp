#include "engineer/unicode_text.h"

#include "base/text.h"
#include "platform/text_case.h"

namespace korvane {

bool is_ascii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

bool has_lower_case_letter(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Step step = utf8_step(text, at);
        if (step.valid && platform::is_lower_case_char(step.code)) return true;
        at += step.length;
    }
    return false;
}

std::string lower_case(std::string_view text) {
    if (is_ascii(text)) {
        std::string lowered(text);
        for (char& c : lowered) c = ascii_lower(c);
        return lowered;
    }
    return platform::lower_case_utf8(text).value_or(std::string(text));
}

std::string lower_first_character(std::string_view text) {
    if (text.empty()) return {};
    const Utf8Step first = utf8_step(text, 0);
    if (!first.valid) return std::string(text);
    return lower_case(text.substr(0, first.length)) + std::string(text.substr(first.length));
}

}  // namespace korvane
