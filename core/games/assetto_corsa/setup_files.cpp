#include "games/assetto_corsa/setup_files.h"


#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>

#include <fmt/format.h>

#include "games/assetto_corsa/ini.h"
#include "games/assetto_corsa/install.h"
#include "games/assetto_corsa/track_files.h"
#include "base/text.h"
#include "games/file_bytes.h"
#include "games/western_text.h"
#include "platform/text_case.h"
#include "storage/file_name.h"
#include "telemetry/json_text.h"

namespace korvane::games {

namespace {

namespace fs = std::filesystem;

// One numbered setting: its section, its field (one of the two kinds) and whether the
// written file leaves an empty line after it.
struct SetupSection {
    std::string_view name;
    std::uint32_t CarSetup::*unsigned_field;
    std::int32_t CarSetup::*signed_field;
    bool gap_after;
};

constexpr SetupSection u(std::string_view name, std::uint32_t CarSetup::*field, bool gap = false) {
    return {name, field, nullptr, gap};
}
constexpr SetupSection s(std::string_view name, std::int32_t CarSetup::*field, bool gap = false) {
    return {name, nullptr, field, gap};
}

// In the order the game writes them.
constexpr std::array k_sections{
    u("FUEL", &CarSetup::fuel, true),
    u("FRONT_BIAS", &CarSetup::brake_bias, true),
    u("ENGINE_LIMITER", &CarSetup::engine_limiter, true),
    u("PRESSURE_LF", &CarSetup::pressure_lf),
    u("PRESSURE_RF", &CarSetup::pressure_rf),
    u("PRESSURE_LR", &CarSetup::pressure_lr),
    u("PRESSURE_RR", &CarSetup::pressure_rr, true),
    u("WING_1", &CarSetup::wing_1),
    u("WING_2", &CarSetup::wing_2, true),
    s("CAMBER_LF", &CarSetup::camber_lf),
    s("CAMBER_RF", &CarSetup::camber_rf),
    s("CAMBER_LR", &CarSetup::camber_lr),
    s("CAMBER_RR", &CarSetup::camber_rr),
    s("TOE_OUT_LF", &CarSetup::toe_lf),
    s("TOE_OUT_RF", &CarSetup::toe_rf),
    s("TOE_OUT_LR", &CarSetup::toe_lr),
    s("TOE_OUT_RR", &CarSetup::toe_rr, true),
    u("SPRING_RATE_LF", &CarSetup::spring_lf),
    u("SPRING_RATE_RF", &CarSetup::spring_rf),
    u("SPRING_RATE_LR", &CarSetup::spring_lr),
    u("SPRING_RATE_RR", &CarSetup::spring_rr),
    s("ROD_LENGTH_LF", &CarSetup::rod_length_lf),
    s("ROD_LENGTH_RF", &CarSetup::rod_length_rf),
    s("ROD_LENGTH_LR", &CarSetup::rod_length_lr),
    s("ROD_LENGTH_RR", &CarSetup::rod_length_rr),
    u("ARB_FRONT", &CarSetup::arb_front),
    u("ARB_REAR", &CarSetup::arb_rear, true),
    u("DAMP_BUMP_LF", &CarSetup::damp_bump_lf),
    u("DAMP_BUMP_RF", &CarSetup::damp_bump_rf),
    u("DAMP_BUMP_LR", &CarSetup::damp_bump_lr),
    u("DAMP_BUMP_RR", &CarSetup::damp_bump_rr),
    u("DAMP_REBOUND_LF", &CarSetup::damp_rebound_lf),
    u("DAMP_REBOUND_RF", &CarSetup::damp_rebound_rf),
    u("DAMP_REBOUND_LR", &CarSetup::damp_rebound_lr),
    u("DAMP_REBOUND_RR", &CarSetup::damp_rebound_rr, true),
    u("DIFF_POWER", &CarSetup::diff_power),
    u("DIFF_COAST", &CarSetup::diff_coast),
    u("FINAL_RATIO", &CarSetup::final_ratio),
};

constexpr int k_first_gear = 2;
constexpr int k_last_gear_read = 9;
constexpr std::string_view k_value_key = "VALUE";

bool something_at(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

std::optional<fs::path> find_game_documents() { return find_ac_documents(); }

std::optional<std::string_view> value_of(const IniFile& ini, std::string_view section) {
    const IniSection* found = ini.find(section);
    return found == nullptr ? std::nullopt : found->get(k_value_key);
}

template <class Int>
std::optional<Int> parse_digits(std::string_view digits, bool negative) {
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
    // Parsed with the sign so the most negative value is in range.
    std::string text = negative ? fmt::format("-{}", digits) : std::string(digits);
    Int value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

CarSetup setup_from_ini(const IniFile& ini) {
    CarSetup setup;
    for (int gear = k_first_gear; gear <= k_last_gear_read; ++gear) {
        const auto value = value_of(ini, fmt::format("INTERNAL_GEAR_{}", gear));
        if (!value) continue;
        if (const auto parsed = parse_setup_unsigned(*value)) setup.gears.push_back(*parsed);
    }
    // Notes are free text of our own writing: a ';' in them is part of the note.
    if (const IniSection* notes = ini.find("NOTES")) {
        if (const auto text = notes->get_text(k_value_key)) setup.notes = std::string(*text);
    }
    for (const SetupSection& section : k_sections) {
        const auto value = value_of(ini, section.name);
        if (section.unsigned_field != nullptr)
            setup.*section.unsigned_field = value ? parse_setup_unsigned(*value).value_or(0) : 0;
        else
            setup.*section.signed_field = value ? parse_setup_signed(*value).value_or(0) : 0;
    }
    return setup;
}

// What an install put into the file beside the game's own sections.
void read_about_section(const IniFile& ini, CarSetup& setup) {
    const IniSection* about = ini.find(k_about_section);
    if (about == nullptr) return;
    if (const auto name = about->get("NAME"); name && !name->empty()) setup.name = std::string(*name);
    if (const auto author = about->get("AUTHOR"); author && !author->empty()) setup.author = std::string(*author);
    if (const auto credits = about->get("CREDITS")) setup.credits = std::string(*credits);
}

// One line of a file: a line break in it would start another key or section.
std::string one_line(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

// The game lists "*.ini" whatever the letter case of the extension.
bool is_setup_file_name(std::string_view file_name) {
    const auto dot = file_name.rfind('.');
    return dot != std::string_view::npos && dot != 0 && equal_ascii_nocase(file_name.substr(dot + 1), "ini");
}

bool is_setup_file(const fs::directory_entry& entry) {
    std::error_code ec;
    return entry.is_regular_file(ec) && is_setup_file_name(entry.path().filename().string());
}

bool folder_holds_setup(const fs::path& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec))
        if (is_setup_file(*it)) return true;
    return false;
}

// The file's text as UTF-8, or none when it cannot be read. A setup saved by a Windows tool in
// the Western code page (an author's accented name) is read in that code page.
std::optional<std::string> setup_file_text(const fs::path& path) {
    auto bytes = read_capped_file(path, k_max_ini_bytes);
    if (!bytes) return std::nullopt;
    std::string_view text = *bytes;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (is_valid_utf8(text)) return std::string(text);
    return western_text_as_utf8(text);
}

bool kept_in_file_name(const Utf8Step& c) {
    if (!c.valid) return false;
    if (c.code == '-' || c.code == '.' || c.code == '_') return true;
    return platform::is_alphabetic_char(c.code) || platform::is_numeric_char(c.code);
}

}  // namespace

std::optional<std::uint32_t> parse_setup_unsigned(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    return parse_digits<std::uint32_t>(text, false);
}

std::optional<std::int32_t> parse_setup_signed(std::string_view text) {
    bool negative = false;
    if (text.starts_with('+') || text.starts_with('-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    return parse_digits<std::int32_t>(text, negative);
}

std::optional<fs::path> setups_folder(std::optional<std::string_view> documents,
                                      const DocumentsFinder& find_documents) {
    std::optional<fs::path> base;
    if (documents && !documents->empty() && something_at(fs::path(*documents))) base = fs::path(*documents);
    if (!base) {
        base = find_documents ? find_documents() : std::nullopt;
        if (!base || base->empty() || !something_at(*base)) return std::nullopt;
    }
    return *base / "Assetto Corsa" / "setups";
}

std::optional<fs::path> setups_folder(std::optional<std::string_view> documents) {
    return setups_folder(documents, find_game_documents);
}

void read_setups_in_folder(const fs::path& folder, std::string_view source, std::string_view car_id,
                           std::vector<CarSetup>& out) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (!is_setup_file(*it)) continue;
        const std::string file_name = it->path().filename().string();
        const auto dot = file_name.rfind('.');
        const auto text = setup_file_text(it->path());
        if (!text) continue;
        const IniFile ini = parse_ini(*text);
        CarSetup setup = setup_from_ini(ini);
        setup.name = replace_invalid_utf8(std::string_view(file_name).substr(0, dot));
        setup.path = it->path();
        setup.source = std::string(source);
        setup.author = "Local";
        setup.car_id = std::string(car_id);
        read_about_section(ini, setup);
        out.push_back(std::move(setup));
    }
}

namespace {

struct ListedFolder {
    fs::path path;
    std::string_view source;
};

// The folders list_setups reads, in its order; none for a car id that could name another folder.
std::vector<ListedFolder> listed_folders(std::string_view car_id, std::string_view track_id,
                                         std::optional<std::string_view> documents,
                                         const DocumentsFinder& find_documents) {
    std::vector<ListedFolder> out;
    if (!is_plain_folder_id(car_id)) return out;
    const auto folder = setups_folder(documents, find_documents);
    if (!folder) return out;
    const fs::path car = *folder / fs::path(car_id);
    if (!track_id.empty() && track_id != "-" && is_plain_folder_id(track_id))
        out.push_back({car / fs::path(track_id), track_id});
    out.push_back({car / "generic", "Generic"});
    out.push_back({car / "downloaded", "Downloaded"});
    return out;
}

std::uint64_t stamp_mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xBF58476D1CE4E5B9ull;
}

// A path's own characters, whatever their width on this system.
std::uint64_t path_stamp(const fs::path::string_type& text) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (const auto c : text) h = (h ^ static_cast<std::uint64_t>(c)) * 0x100000001B3ull;
    return h;
}

}  // namespace

std::vector<CarSetup> list_setups(std::string_view car_id, std::string_view track_id,
                                  std::optional<std::string_view> documents, const DocumentsFinder& find_documents) {
    std::vector<CarSetup> out;
    for (const ListedFolder& f : listed_folders(car_id, track_id, documents, find_documents))
        read_setups_in_folder(f.path, f.source, car_id, out);
    return out;
}

std::uint64_t setups_stamp(std::string_view car_id, std::string_view track_id,
                           std::optional<std::string_view> documents, const DocumentsFinder& find_documents) {
    std::uint64_t h = 0;
    for (const ListedFolder& f : listed_folders(car_id, track_id, documents, find_documents)) {
        h = stamp_mix(h, path_stamp(f.path.native()));
        std::error_code ec;
        fs::directory_iterator it(f.path, ec);
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
            std::error_code entry_ec;
            h = stamp_mix(h, path_stamp(it->path().filename().native()));
            h = stamp_mix(h, it->is_regular_file(entry_ec) ? it->file_size(entry_ec) : ~0ull);
            const auto written = it->last_write_time(entry_ec);
            h = stamp_mix(h, static_cast<std::uint64_t>(written.time_since_epoch().count()));
        }
        h = stamp_mix(h, ec ? 1u : 2u);
    }
    return h;
}

std::vector<CarSetup> list_setups(std::string_view car_id, std::string_view track_id,
                                  std::optional<std::string_view> documents) {
    return list_setups(car_id, track_id, documents, find_game_documents);
}

std::string setup_ini_text(const CarSetup& setup) {
    std::string out;
    const auto section = [&out](std::string_view name, const auto& value) {
        out += fmt::format("[{}]\nVALUE={}\n", name, value);
    };
    if (!setup.notes.empty()) {
        std::string notes = setup.notes;
        for (char& c : notes)
            if (c == '\r' || c == '\n') c = ' ';
        section("NOTES", notes);
        out += '\n';
    }
    for (const SetupSection& s : k_sections) {
        if (s.unsigned_field != nullptr) section(s.name, setup.*s.unsigned_field);
        else section(s.name, setup.*s.signed_field);
        if (s.gap_after) out += '\n';
    }
    for (std::size_t i = 0; i < setup.gears.size(); ++i)
        section(fmt::format("INTERNAL_GEAR_{}", i + k_first_gear), setup.gears[i]);
    return out;
}

std::string installed_setup_ini_text(const CarSetup& setup) {
    std::string out = setup_ini_text(setup);
    if (setup.name.empty() && setup.author.empty() && setup.credits.empty()) return out;
    out += fmt::format("\n[{}]\n", k_about_section);
    if (!setup.name.empty()) out += fmt::format("NAME={}\n", one_line(setup.name));
    if (!setup.author.empty()) out += fmt::format("AUTHOR={}\n", one_line(setup.author));
    if (!setup.credits.empty()) out += fmt::format("CREDITS={}\n", one_line(setup.credits));
    return out;
}

std::vector<std::string> cars_with_setups(const fs::path& setups_folder) {
    std::vector<std::string> cars;
    std::error_code ec;
    fs::directory_iterator it(setups_folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code entry_ec;
        if (!it->is_directory(entry_ec)) continue;
        bool holds = false;
        fs::directory_iterator sub(it->path(), entry_ec);
        for (; !holds && !entry_ec && sub != fs::directory_iterator(); sub.increment(entry_ec)) {
            std::error_code sub_ec;
            holds = sub->is_directory(sub_ec) && folder_holds_setup(sub->path());
        }
        if (holds) cars.push_back(replace_invalid_utf8(it->path().filename().string()));
    }
    std::sort(cars.begin(), cars.end());
    return cars;
}

std::string safe_setup_file_name(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (char c : text)
        if (c != '\0' && c != '/' && c != '\\') plain.push_back(c);

    std::string undotted;
    undotted.reserve(plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (plain[i] == '.' && i + 1 < plain.size() && plain[i + 1] == '.') {
            ++i;
            continue;
        }
        undotted.push_back(plain[i]);
    }

    std::string safe;
    safe.reserve(undotted.size());
    for (std::size_t i = 0; i < undotted.size();) {
        const Utf8Step c = utf8_step(undotted, i);
        if (kept_in_file_name(c)) safe.append(undotted, i, c.length);
        else safe.push_back('_');
        i += c.length;
    }
    // Names that lose only separators keep the form they always had; one cut to fit or
    // come to nothing is told apart by a digest (see finish_file_name).
    return finish_file_name(std::move(safe), text, false, k_max_setup_stem_bytes);
}

std::string setup_file_name(std::string_view first, std::string_view second) {
    std::string stem = safe_setup_file_name(fmt::format("{}_{}", first, second));
    while (!stem.empty() && stem.back() == '.') stem.pop_back();
    std::string name = stem + ".ini";
    // The stem holds at least the "_", so this only guards the rules above.
    if (!is_plain_folder_id(name) || safe_setup_file_name(stem) != stem) return "_unknown.ini";
    return name;
}

std::string install_file_name(std::string_view author, std::string_view name) {
    return setup_file_name(safe_setup_file_name(author), safe_setup_file_name(name));
}

const SetupOperations& assetto_corsa_setup_operations() {
    static constexpr SetupOperations operations{
        [](std::string_view car, std::string_view track, std::optional<std::string_view> documents) {
            return list_setups(car, track, documents);
        },
        [](std::optional<std::string_view> documents) { return setups_folder(documents); },
        &setup_file_name,
        &installed_setup_ini_text,
        &cars_with_setups,
        [](std::string_view car, std::string_view track, std::optional<std::string_view> documents) {
            return setups_stamp(car, track, documents, find_game_documents);
        },
    };
    return operations;
}

}  // namespace korvane::games
