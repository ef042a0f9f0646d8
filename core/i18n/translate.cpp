#include "i18n/translate.h"

#include "i18n/locale_table.h"

namespace korvane {

namespace {

std::string_view english_text(std::string_view key) {
    const auto bar = key.find('|');
    return bar == std::string_view::npos ? key : key.substr(0, bar);
}

}  // namespace

std::string translate_with(const TranslationTable& table, std::string_view key, Language language) {
    if (language == Language::Russian) {
        const auto it = table.find(std::string(key));
        if (it != table.end()) return it->second;
    }
    return std::string(english_text(key));
}

std::string translate(std::string_view key, Language language) {
    if (language == Language::English) return std::string(english_text(key));
    return translate_with(russian_table(), key, language);
}

std::string fill_holes(std::string_view text, const std::vector<std::string_view>& texts) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            std::size_t j = i + 1;
            std::size_t index = 0;
            bool digits = false;
            // Short digit runs only: an index cannot overflow, and no list is that long.
            while (j < text.size() && j - i <= 6 && text[j] >= '0' && text[j] <= '9') {
                index = index * 10 + static_cast<std::size_t>(text[j] - '0');
                digits = true;
                ++j;
            }
            if (digits && j < text.size() && text[j] == '}' && index < texts.size()) {
                out.append(texts[index]);
                i = j + 1;
                continue;
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

std::string translate_fill(std::string_view templ, Language language,
                           std::initializer_list<std::string_view> texts) {
    return fill_holes(translate(templ, language), std::vector<std::string_view>(texts));
}

std::string translate_fill(std::string_view templ, Language language,
                           const std::vector<std::string>& texts) {
    return fill_holes(translate(templ, language),
                      std::vector<std::string_view>(texts.begin(), texts.end()));
}

}  // namespace korvane
