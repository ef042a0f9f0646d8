#pragma once

// One finished lap: what the session keeps for each lap and what a saved lap file holds.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "telemetry/sample.h"

namespace korvane {

// The longest lap trace the session keeps (about 17 minutes at 16 ms); later samples are
// not recorded.
inline constexpr std::size_t k_max_lap_trace = 65536;

// The driving-style radar of a lap, scores 0..100.
struct RadarStats {
    float smoothness = 0;
    float aggression = 0;

    bool operator==(const RadarStats&) const = default;
};

// A figure the game does not report is 0; a per-wheel or ride-height value of 0 or less
// means "not measured".
struct LapData {
    std::vector<TelemetryPoint> telemetry_trace;  // driving order
    std::uint32_t lap_number = 0;
    std::int32_t lap_time_ms = 0;  // 0 or less = no time
    bool valid = false;
    bool from_file = false;  // set by the lap file reader
    std::array<std::int32_t, 3> sectors{};  // ms; below 1 = not measured
    std::string car_model;
    std::string track_name;
    float track_length_m = 0;
    float air_temp = 0;
    float road_temp = 0;
    float track_grip = 0;
    float max_speed = 0;
    float avg_speed = 0;
    float min_corner_speed_avg = 0;
    float fuel_used = 0;
    std::int32_t gear_shifts = 0;
    std::int32_t oversteer_count = 0;
    std::int32_t understeer_count = 0;
    std::int32_t lockup_count = 0;
    std::int32_t scrubbing_incidents = 0;
    float max_steering_over_rotation = 0;  // degrees
    float peak_lat_g = 0;
    float peak_brake_g = 0;
    float throttle_smoothness = 0;
    float steering_smoothness = 0;
    float trail_braking_score = 0;
    float grip_usage_percent = 0;
    float coasting_percent = 0;
    float pedal_overlap_percent = 0;
    float full_throttle_percent = 0;
    std::array<float, 4> avg_tyre_temp{};
    std::array<float, 4> avg_tyre_temp_i{};
    std::array<float, 4> avg_tyre_temp_o{};
    std::array<float, 4> avg_brake_temp{};
    std::array<float, 4> max_brake_temp{};
    std::array<float, 4> avg_wheels_pressure{};
    std::array<float, 2> avg_ride_height{};  // m, front then rear
    RadarStats radar;

    bool operator==(const LapData&) const = default;
};

using LapRecord = LapData;

// A finished lap as the session shares it: made once when the lap ends and never changed
// again, so a screen can keep it past the lock and after the session has dropped it.
using SharedLap = std::shared_ptr<const LapRecord>;

}  // namespace korvane
