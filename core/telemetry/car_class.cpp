#include "telemetry/car_class.h"

#include <array>
#include <string>

namespace korvane {

namespace {

struct ClassTag {
    std::string_view tag;
    CarClass car_class;
    // Short tags must stand alone between separators ("gt4" is not the "gt4" of "gt40").
    bool whole_word;
};

// Tried in order on the lower-cased id; the first match wins. GT endurance tags come
// before GT3 so "911_gt3_rsr" is not a GT3 car.
constexpr std::array<ClassTag, 24> k_class_tags{{
    {"formula", CarClass::Formula, false},
    {"f2004", CarClass::Formula, true},
    {"sf15t", CarClass::Formula, true},
    {"sf70h", CarClass::Formula, true},
    {"exos", CarClass::Formula, false},
    {"tatuus", CarClass::Formula, false},
    {"lmp", CarClass::Prototype, false},
    {"lmdh", CarClass::Prototype, false},
    {"hypercar", CarClass::Prototype, false},
    {"919", CarClass::Prototype, true},
    {"962c", CarClass::Prototype, false},
    {"787b", CarClass::Prototype, false},
    {"gte", CarClass::GrandTouringPro, true},
    {"gtlm", CarClass::GrandTouringPro, false},
    {"rsr", CarClass::GrandTouringPro, true},
    {"c7r", CarClass::GrandTouringPro, true},
    {"gt3", CarClass::Gt3, true},
    {"r8_lms", CarClass::Gt3, false},
    {"gt4", CarClass::Gt4, true},
    {"dtm", CarClass::TouringCar, true},
    {"touring", CarClass::TouringCar, false},
    {"btcc", CarClass::TouringCar, false},
    {"wtcc", CarClass::TouringCar, false},
    {"tcr", CarClass::TouringCar, true},
}};

bool is_word_char(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

bool has_tag(std::string_view id, const ClassTag& t) {
    for (std::size_t at = id.find(t.tag); at != std::string_view::npos; at = id.find(t.tag, at + 1)) {
        if (!t.whole_word) return true;
        const std::size_t after = at + t.tag.size();
        const bool open_before = at == 0 || !is_word_char(id[at - 1]);
        const bool open_after = after == id.size() || !is_word_char(id[after]);
        if (open_before && open_after) return true;
    }
    return false;
}

}  // namespace

std::optional<CarClass> car_class_of(std::string_view car_model) {
    std::string id(car_model);
    for (char& ch : id) {
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    }
    for (const ClassTag& t : k_class_tags) {
        if (has_tag(id, t)) return t.car_class;
    }
    return std::nullopt;
}

std::string_view car_class_name(std::optional<CarClass> car_class) {
    static constexpr std::array<std::string_view, k_car_class_count> names{
        "Formula", "Prototype", "GrandTouringPro", "Gt3", "Gt4", "TouringCar", "Road", "Vintage"};
    if (!car_class) return "Unknown";
    const auto i = static_cast<std::size_t>(*car_class);
    return i < names.size() ? names[i] : "Unknown";
}

}  // namespace korvane
