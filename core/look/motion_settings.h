#pragma once

// The user's motion choices in motion.json, read strictly and written as two-space JSON, and
// the factors they stand for. While the "motion" module is off nothing moves and the factors
// are neutral.
//
//   MotionFactors f = motion_factors_for(read_installed());   // motion.json when on

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "modules/module_records.h"

namespace korvane {

enum class MotionStrength : std::uint8_t { Gentle, Full };
enum class MotionPace : std::uint8_t { Calm, Steady, Quick };

struct MotionChosen {
    MotionStrength strength = MotionStrength::Full;
    MotionPace pace = MotionPace::Steady;
    bool rise = true;
    bool cascade = true;
    bool lift = true;
    bool breath = true;
    bool drift = true;

    friend bool operator==(const MotionChosen&, const MotionChosen&) = default;
};

std::filesystem::path motion_settings_path();

// `strength` is required, the rest default; any fault rejects the whole text.
std::expected<MotionChosen, std::string> read_motion_settings(std::string_view text);
std::string motion_settings_text(const MotionChosen& chosen);

// motion.json, or the defaults (Full, Steady, every switch on) on any failure.
MotionChosen load_motion_settings();
// Writes motion.json through motion.writing; failures say nothing.
void write_motion_settings(const MotionChosen& chosen);

float strength_factor_of(MotionStrength strength);  // Gentle 0.5, Full 1
float pace_factor_of(MotionPace pace);              // Calm 1.6, Steady 1, Quick 0.6

// What the motion state holds for a set of choices; `on` is the module's.
struct MotionFactors {
    bool on = false;
    float strength_factor = 1.0f;
    float pace_factor = 1.0f;
    bool rise = true;
    bool cascade = true;
    bool lift = true;
    bool breath = true;
    bool drift = true;
};

MotionFactors motion_factors_of(const MotionChosen& chosen, bool on);
// motion.json's factors while "motion" is on; off with neutral factors and every style set
// otherwise.
MotionFactors motion_factors_for(const Installed& installed);

inline constexpr std::size_t k_motion_file_limit = 64u * 1024u;

}  // namespace korvane
