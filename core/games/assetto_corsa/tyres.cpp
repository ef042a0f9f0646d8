#include "games/assetto_corsa/tyres.h"

#include <fmt/format.h>

#include <string>

namespace korvane::games {

namespace {

// More compounds than any car has; a bound on the search, not a rule of the file.
constexpr int k_max_compounds = 64;

std::string section_name(const char* axle, int index) {
    return index == 0 ? std::string(axle) : std::string(axle) + "_" + std::to_string(index);
}

bool names_compound(const IniSection& s, std::string_view compound) {
    const std::string_view name = s.get("NAME").value_or("");
    const std::string_view short_name = s.get("SHORT_NAME").value_or("");
    if (!name.empty() && equal_ascii_nocase(name, compound)) return true;
    if (!short_name.empty() && equal_ascii_nocase(short_name, compound)) return true;
    if (!name.empty() && !short_name.empty()) {
        const std::string both = std::string(name) + " (" + std::string(short_name) + ")";
        if (equal_ascii_nocase(both, compound)) return true;
    }
    return false;
}

std::expected<float, std::string> ideal_of(const IniFile& tyres, const std::string& section) {
    const IniSection* s = tyres.find(section);
    if (s == nullptr) return std::unexpected(fmt::format("no [{}] section", section));
    const std::optional<std::string_view> text = s->get("PRESSURE_IDEAL");
    if (!text) return std::unexpected(fmt::format("[{}] has no PRESSURE_IDEAL", section));
    const std::optional<float> value = parse_float(*text);
    if (!value || *value <= 0)
        return std::unexpected(fmt::format("[{}] PRESSURE_IDEAL \"{}\" is not a pressure", section, *text));
    return *value;
}

std::expected<TyrePressures, std::string> pressures_of(const IniFile& tyres, int index) {
    auto front = ideal_of(tyres, section_name("FRONT", index));
    if (!front) return std::unexpected(front.error());
    auto rear = ideal_of(tyres, section_name("REAR", index));
    if (!rear) return std::unexpected(rear.error());
    return TyrePressures{*front, *rear};
}

}  // namespace

std::expected<TyrePressures, std::string> ideal_pressures(const IniFile& tyres, std::string_view compound) {
    if (compound.empty()) {
        int index = 0;
        if (const IniSection* d = tyres.find("COMPOUND_DEFAULT")) {
            if (auto i = d->get_float("INDEX"); i && *i >= 0 && *i < k_max_compounds) index = static_cast<int>(*i);
        }
        return pressures_of(tyres, index);
    }
    for (int index = 0; index < k_max_compounds; ++index) {
        const IniSection* front = tyres.find(section_name("FRONT", index));
        if (front == nullptr) break;
        if (names_compound(*front, compound)) return pressures_of(tyres, index);
    }
    return std::unexpected(fmt::format("no compound is named \"{}\"", compound));
}

std::optional<std::expected<TyrePressures, std::string>> read_ideal_pressures(
    const std::filesystem::path& car_folder, std::string_view compound) {
    const std::filesystem::path file = car_folder / "data" / "tyres.ini";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    auto ini = read_ini_file(file);
    if (!ini) return std::unexpected(fmt::format("{}: {}", file.string(), ini.error()));
    auto ideal = ideal_pressures(*ini, compound);
    if (!ideal) return std::unexpected(fmt::format("{}: {}", file.string(), ideal.error()));
    return *ideal;
}

}  // namespace korvane::games
