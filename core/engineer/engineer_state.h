#pragma once

// The engineer's own state: the counters and car facts the session work keeps up
// to date before each pass, and the debounce table the pass keeps for itself.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <string>
#include <unordered_map>
#include <utility>

#include "base/text.h"
#include "config/app_config.h"
#include "engineer/finding_texts.h"
#include "engineer/seen_readings.h"
#include "telemetry/car_class.h"
#include "telemetry/reading.h"

namespace korvane {

using EngineerInstant = std::chrono::steady_clock::time_point;

struct DebounceTimes {
    EngineerInstant first;  // when the current run of the condition began
    EngineerInstant last;   // the last time it was seen true
};

// The wheels' pressure targets and what they were worked out from (NaN: not yet).
struct PressureTargetMemo {
    float front = std::numeric_limits<float>::quiet_NaN();
    float rear = 0.0f;
    float allowance = 0.0f;
    PressureUnit unit = PressureUnit::Psi;
    std::array<float, 4> targets{};
};

// Frame counters count 60 Hz frames; the session work clears the block from
// bottoming_frames to clip_frames (not the smoothed values) every window_mark frames.
struct EngineerState {
    AppConfig config;
    std::array<std::uint32_t, 4> bottoming_frames{};
    std::array<float, 4> corner_spread{};  // smoothed inner − outer tread in corners, °C
    std::array<float, 4> wear_at_stint_start{100.0f, 100.0f, 100.0f, 100.0f};
    std::array<float, 4> tyre_laps_left{-1.0f, -1.0f, -1.0f, -1.0f};  // −1: no estimate yet
    std::uint32_t front_lock_frames = 0;
    std::uint32_t rear_lock_frames = 0;
    std::uint32_t oversteer_frames = 0;
    std::uint32_t understeer_frames = 0;
    std::uint32_t coast_frames = 0;
    std::uint32_t over_rotation_run = 0;
    float over_rotation_peak = 0.0f;  // degrees of steering past the limit in this run
    std::uint32_t window_frames = 0;
    std::uint32_t clip_frames = 0;
    float fuel_laps_left = 0.0f;
    float rake_low_speed = 0.0f;   // mm
    float rake_high_speed = 0.0f;  // mm
    std::uint32_t corner_samples = 0;
    std::uint32_t stint_laps = 0;
    // Some thirty look-ups a reading, by keys such as "pres_2": hashed, not ordered.
    std::unordered_map<std::string, DebounceTimes, TextHash, std::equal_to<>> debounce_table;
    std::uint32_t window_mark = 600;
    std::optional<std::pair<float, float>> car_pressure_targets;  // front, rear; psi
    Capabilities capabilities{};
    std::optional<CarClass> car_class;
    // What each wheel's pressure and temperature findings have seen while out of their windows.
    std::array<SeenReadings, 4> pressure_seen{};
    std::array<SeenReadings, 4> temperature_seen{};
    PressureTargetMemo pressure_targets;
    // The session's compound name and its word ("Street", "Wet", "Racing", a literal).
    std::string compound_named;
    std::optional<std::string_view> compound_word;
    // Texts of the findings the last readings produced, kept while they still apply.
    std::vector<RememberedFinding> finding_texts;
    // Findings of earlier readings handed back by the live advice table once it holds newer
    // versions; the next findings are written into their storage.
    std::vector<Advice> spare_findings;
};

// The state as the source thread creates it before its first reading.
EngineerState make_engineer_state(const AppConfig& config);

}  // namespace korvane
