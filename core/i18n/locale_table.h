#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "i18n/translate.h"

namespace korvane {

// Reads a flat JSON object of key to text; anything else is an error.
std::expected<TranslationTable, std::string> parse_translation_table(std::string_view text);

// data/locales/ru.json beside the program when it reads, else the copy built into the program,
// else an empty table (everything stays English).
TranslationTable load_translation_table(const std::filesystem::path& program_folder);

// The process-wide table, loaded once at first use.
const TranslationTable& russian_table();

}  // namespace korvane
