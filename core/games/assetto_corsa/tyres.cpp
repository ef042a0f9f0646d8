#include "games/assetto_corsa/tyres.h"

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

std::optional<TyrePressures> pressures_of(const IniFile& tyres, int index) {
    const IniSection* front = tyres.find(section_name("FRONT", index));
    const IniSection* rear = tyres.find(section_name("REAR", index));
    if (front == nullptr || rear == nullptr) return std::nullopt;
    auto f = front->get_float("PRESSURE_IDEAL");
    auto r = rear->get_float("PRESSURE_IDEAL");
    if (!f || !r || *f <= 0 || *r <= 0) return std::nullopt;
    return TyrePressures{*f, *r};
}

}  // namespace

std::optional<TyrePressures> ideal_pressures(const IniFile& tyres, std::string_view compound) {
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
    return std::nullopt;
}

std::optional<TyrePressures> read_ideal_pressures(const std::filesystem::path& car_folder,
                                                  std::string_view compound) {
    auto ini = read_ini_file(car_folder / "data" / "tyres.ini");
    if (!ini) return std::nullopt;
    return ideal_pressures(*ini, compound);
}

}  // namespace korvane::games
