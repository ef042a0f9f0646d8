#include "kvl/document_files.h"

#include <fmt/format.h>

#include "modules/generation.h"
#include "storage/atomic_file.h"
#include "storage/file_name.h"
#include "storage/folders.h"
#include "kvl/unicode.h"
#include "telemetry/json_text.h"

namespace korvane::kvl {
namespace {

constexpr std::string_view starter =
    "# A line is `Name (unit) = a formula`.\n"
    "# Give it a range and it becomes a bar. Put ~ in front and it becomes a line\n"
    "# over the lap. A line in quotes is a sentence, and `{…}` in it is a formula.\n"
    "# Nothing has to line up — spaces are yours to spend.\n"
    "columns 2\n"
    "\n"
    "let g = hypot(lat_g, lon_g)\n"
    "\n"
    "panel HOW HARD IT IS WORKING\n"
    "Combined g (g) = g\n"
    "Grip used (%) 0..100 = clamp(g / 1.6 * 100, 0, 100)\n"
    "Throttle (%) 0..100 = throttle * 100\n"
    "Brake (%) 0..100 = brake * 100\n"
    "\n"
    "panel WHERE THE REVS ARE\n"
    "Revs (rpm) = rpm\n"
    "Of the range (%) 0..100 = rpm / 8000 * 100\n"
    "Gear = gear\n"
    "\n"
    "panel OVER THE LAP\n"
    "~ Speed (km/h) = speed\n"
    "~ Combined g (g) = g\n"
    "\n"
    "panel IN WORDS\n"
    "\"Doing {speed:0} km/h in gear {gear:0}, pulling {g:2} g.\"\n"
    "\"Fuel is low — {fuel:1} L left.\" when fuel < 5\n";

// A UTF-8 text file of at most max_document_bytes, or none.
std::optional<std::string> read_text_file(const std::filesystem::path& path) {
    auto bytes = read_file_bounded(path, max_document_bytes);
    if (!bytes || !is_valid_utf8(*bytes)) return std::nullopt;
    return std::move(*bytes);
}

struct BuildNameCache {
    bool filled = false;
    std::uint64_t generation = 0;
    std::optional<std::string> name;
};

}  // namespace

std::string_view starter_document() { return starter; }

std::filesystem::path data_dir_path() {
    const std::filesystem::path laps = saved_laps_folder();
    return laps.has_parent_path() ? laps.parent_path() : std::filesystem::path(".");
}

std::filesystem::path layouts_dir() { return data_dir_path() / "layouts"; }

std::optional<std::string> current_build_name() {
    thread_local BuildNameCache cache;
    const std::uint64_t generation = module_generation.load();
    if (cache.filled && cache.generation == generation) return cache.name;
    std::optional<std::string> name;
    if (auto text = read_text_file(data_dir_path() / "layout.txt")) {
        const std::string_view trimmed = trim_unicode(*text);
        if (!trimmed.empty()) name = std::string(trimmed);
    }
    cache = {true, generation, name};
    return name;
}

std::string build_file_slug(std::string_view name) {
    std::string mapped;
    for (std::size_t i = 0; i < name.size();) {
        const Utf8Char c = utf8_char_at(name, i);
        const bool keep = is_word_char(c.code) || c.code == ' ' || c.code == '-';
        if (keep && c.code != U'\uFFFD') {
            mapped.append(name.substr(c.start, c.end - c.start));
        } else {
            mapped.push_back('-');
        }
        i = c.end;
    }
    const std::string_view trimmed = trim_unicode(mapped);
    if (trimmed.empty()) return "unnamed";
    std::size_t end = 0;
    for (int n = 0; n < 48 && end < trimmed.size(); ++n) end = utf8_char_at(trimmed, end).end;
    std::string slug(trimmed.substr(0, end));
#ifdef _WIN32
    // layouts/CON.kvl would be the console there; elsewhere the name has always been kept.
    if (is_device_name(slug)) slug.insert(0, "_");
#endif
    return slug;
}

std::filesystem::path document_path() {
    const auto build = current_build_name();
    if (!build) return data_dir_path() / "screen.kvl";
    return layouts_dir() / fmt::format("{}.kvl", build_file_slug(*build));
}

std::string load_document() {
    if (auto text = read_text_file(document_path())) return std::move(*text);
    return std::string(starter);
}

std::vector<std::size_t> tab_owning_screens(const DocumentStatements& statements) {
    std::vector<std::size_t> owning;
    for (std::size_t i = 0; i < statements.screens.size(); ++i) {
        const UserScreen& s = statements.screens[i];
        if (s.named && !s.replaces_sub_tab) owning.push_back(i);
    }
    return owning;
}

UserScreenTab compile_saved_screen(std::size_t index) {
    UserScreenTab tab;
    tab.text = load_document();
    tab.kept_text = tab.text;
    tab.document = compile_document(tab.text);
    const auto owning = tab_owning_screens(tab.document.statements);
    const std::size_t s = index < owning.size() ? owning[index] : 0;
    const auto& screens = tab.document.statements.screens;
    if (s < screens.size()) {
        tab.name = screens[s].name;
        tab.stands_in_for = screens[s].replaces;
    } else {
        tab.name = "YOURS";
    }
    tab.screen_index = s;
    return tab;
}

}  // namespace korvane::kvl
