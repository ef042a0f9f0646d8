#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/language.h"

namespace korvane {

// The Russian table: English key (its "|" context included) to Russian text.
using TranslationTable = std::unordered_map<std::string, std::string>;

// For Russian, the table's text for the whole key when it has one; otherwise the key's text
// before its first "|" (all of it when it holds none). Never fails.
std::string translate(std::string_view key, Language language);

// translate() of the template, then each "{i}" replaced by texts[i]. Holes are filled after
// translation, inserted texts are not scanned again, and a hole with no text stays as written.
std::string translate_fill(std::string_view templ, Language language,
                           std::initializer_list<std::string_view> texts);
std::string translate_fill(std::string_view templ, Language language,
                           const std::vector<std::string>& texts);

// The same over an explicit table (tests, tools).
std::string translate_with(const TranslationTable& table, std::string_view key, Language language);
std::string fill_holes(std::string_view text, const std::vector<std::string_view>& texts);

}  // namespace korvane
