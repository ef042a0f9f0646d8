#include "games/assetto_corsa/ini.h"

#include <cmath>
#include <charconv>

#include "base/text.h"
#include "games/file_bytes.h"

namespace korvane::games {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// A value ends where a comment starts: at the first ';', or at a '//' that opens the value or
// follows a blank (so an address such as "http://host" keeps its slashes).
std::size_t value_length(std::string_view text) {
    std::size_t end = text.find(';');
    for (std::size_t at = text.find("//"); at != std::string_view::npos && at < end; at = text.find("//", at + 1)) {
        if (at == 0 || text[at - 1] == ' ' || text[at - 1] == '\t') {
            end = at;
            break;
        }
    }
    return trim(text.substr(0, end)).size();
}

bool is_comment_line(std::string_view line) {
    return line.front() == ';' || line.front() == '#' || line.starts_with("//");
}

}  // namespace

bool equal_ascii_nocase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    }
    return true;
}

std::optional<float> parse_float(std::string_view text) {
    std::string_view s = trim(text);
    if (s.starts_with('+')) s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    float value = 0;
    // from_chars does not follow the process locale, so "0.5" always reads the same.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::string_view> IniSection::get(std::string_view key) const {
    for (const auto& e : entries) {
        if (equal_ascii_nocase(e.key, key)) return e.value();
    }
    return std::nullopt;
}

std::optional<std::string_view> IniSection::get_text(std::string_view key) const {
    for (const auto& e : entries) {
        if (equal_ascii_nocase(e.key, key)) return std::string_view(e.text);
    }
    return std::nullopt;
}

std::optional<float> IniSection::get_float(std::string_view key) const {
    auto v = get(key);
    return v ? parse_float(*v) : std::nullopt;
}

const IniSection* IniFile::find(std::string_view name) const {
    for (const auto& s : sections) {
        if (equal_ascii_nocase(s.name, name)) return &s;
    }
    return nullptr;
}

IniFile parse_ini(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    IniFile file;
    IniSection* current = nullptr;
    while (!text.empty()) {
        const auto eol = text.find('\n');
        std::string_view line = trim(text.substr(0, eol));
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        if (line.empty() || is_comment_line(line)) continue;
        if (line.front() == '[') {
            const auto close = line.find(']');
            if (close == std::string_view::npos) continue;
            file.sections.push_back(IniSection{std::string(trim(line.substr(1, close - 1))), {}});
            current = &file.sections.back();
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        if (current == nullptr) {
            file.sections.push_back(IniSection{});
            current = &file.sections.back();
        }
        const std::string_view text = trim(line.substr(eq + 1));
        current->entries.push_back(IniEntry{std::string(trim(line.substr(0, eq))), std::string(text), value_length(text)});
    }
    return file;
}

std::expected<IniFile, std::string> read_ini_file(const std::filesystem::path& path) {
    auto bytes = read_capped_file(path, k_max_ini_bytes);
    if (!bytes) return std::unexpected(bytes.error());
    return parse_ini(*bytes);
}

}  // namespace korvane::games
