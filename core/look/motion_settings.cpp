#include "look/motion_settings.h"

#include "look/choice_names.h"
#include "modules/installed.h"
#include "modules/module_files.h"
#include "storage/atomic_file.h"
#include "storage/replace_file.h"

namespace korvane {

namespace {

using look_detail::choice_from;
using look_detail::choice_name;
using look_detail::flag_from;
using look_detail::Names;

constexpr Names<MotionStrength, 2> k_strengths{{"Gentle", "Full"}};
constexpr Names<MotionPace, 3> k_paces{{"Calm", "Steady", "Quick"}};

MotionChosen motion_from(const records::Json& value) {
    const records::Fields f(value, {"strength", "pace", "rise", "cascade", "lift", "breath", "drift"});
    MotionChosen m;
    m.strength = choice_from(f.required(0), k_strengths, "strength");
    if (const auto* v = f.optional(1)) m.pace = choice_from(*v, k_paces, "pace");
    bool* switches[] = {&m.rise, &m.cascade, &m.lift, &m.breath, &m.drift};
    for (std::size_t i = 0; i < 5; ++i) {
        if (const auto* v = f.optional(2 + i)) *switches[i] = flag_from(*v, f.name(2 + i));
    }
    return m;
}

}  // namespace

std::filesystem::path motion_settings_path() { return data_folder_file("motion.json"); }

std::expected<MotionChosen, std::string> read_motion_settings(std::string_view text) {
    return records::read_record<MotionChosen>(text, motion_from);
}

std::string motion_settings_text(const MotionChosen& m) {
    nlohmann::ordered_json j;
    j["strength"] = choice_name(m.strength, k_strengths);
    j["pace"] = choice_name(m.pace, k_paces);
    j["rise"] = m.rise;
    j["cascade"] = m.cascade;
    j["lift"] = m.lift;
    j["breath"] = m.breath;
    j["drift"] = m.drift;
    return records::write_record(j);
}

MotionChosen load_motion_settings() {
    const auto text = read_file_bounded(motion_settings_path(), k_motion_file_limit);
    if (!text) return {};
    const auto chosen = read_motion_settings(*text);
    return chosen ? *chosen : MotionChosen{};
}

void write_motion_settings(const MotionChosen& chosen) {
    replace_file(motion_settings_path(), motion_settings_text(chosen));
}

float strength_factor_of(MotionStrength strength) { return strength == MotionStrength::Gentle ? 0.5f : 1.0f; }

float pace_factor_of(MotionPace pace) {
    switch (pace) {
        case MotionPace::Calm: return 1.6f;
        case MotionPace::Steady: return 1.0f;
        case MotionPace::Quick: return 0.6f;
    }
    return 1.0f;
}

MotionFactors motion_factors_of(const MotionChosen& m, bool on) {
    return {on, strength_factor_of(m.strength), pace_factor_of(m.pace), m.rise, m.cascade, m.lift, m.breath,
            m.drift};
}

MotionFactors motion_factors_for(const Installed& installed) {
    if (!module_enabled(installed, "motion")) return {};
    return motion_factors_of(load_motion_settings(), true);
}

}  // namespace korvane
