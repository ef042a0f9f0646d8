#pragma once

// The simulator's INI files: [SECTION] headings and KEY=VALUE lines of any length, as
// the game reads them: a line starting with ';', '#' or '//' is a comment, and a value
// ends at the first ';' or at a '//' after a blank ("PRESSURE_IDEAL=39\t\t;ideal" is 39),
// trailing blanks trimmed. Names are compared without regard to ASCII case.

#include <cstddef>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::games {

struct IniEntry {
    std::string key;
    std::string text;               // everything after '=', a comment included, trimmed
    std::size_t value_length = 0;   // the value: the text up to its comment, trimmed

    std::string_view value() const { return std::string_view(text).substr(0, value_length); }
};

struct IniSection {
    std::string name;
    std::vector<IniEntry> entries;

    // The first value of `key`, or none.
    std::optional<std::string_view> get(std::string_view key) const;
    // The whole text after its '=', a comment included: for free text this program wrote
    // itself (a setup's notes), which may hold a ';' of its own.
    std::optional<std::string_view> get_text(std::string_view key) const;
    // That value as a finite number, or none.
    std::optional<float> get_float(std::string_view key) const;
};

struct IniFile {
    std::vector<IniSection> sections;  // in file order; keys before any heading sit in a section named ""

    const IniSection* find(std::string_view name) const;
};

inline constexpr std::size_t k_max_ini_bytes = 4u << 20;

IniFile parse_ini(std::string_view text);

// Reads and parses a file of at most k_max_ini_bytes.
std::expected<IniFile, std::string> read_ini_file(const std::filesystem::path& path);

bool equal_ascii_nocase(std::string_view a, std::string_view b);

// A whole text read as a finite float (leading/trailing blanks allowed), or none.
std::optional<float> parse_float(std::string_view text);

}  // namespace korvane::games
