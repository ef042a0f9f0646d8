#pragma once

// One entry of the live sample ring and of a lap's trace.

#include <array>
#include <cstdint>

namespace korvane {

struct Reading;

// The extra channels of a sample. Names follow the `Car` fields they come from.
struct Detail {
    // The point was recorded with the full set of channels; false in laps saved
    // before the extra channels existed.
    bool measured = false;
    float vertical_g = 0;
    float clutch = 0;
    float fuel = 0;        // L
    float brake_bias = 0;  // % at the front (the reading holds a fraction)
    std::array<float, 4> tyre_core_temp_c{};
    std::array<float, 4> tyre_temp_inner_c{};
    std::array<float, 4> tyre_temp_middle_c{};
    std::array<float, 4> tyre_temp_outer_c{};
    std::array<float, 4> tyre_pressure_psi{};
    std::array<float, 4> tyre_wear{};  // % tread left
    std::array<float, 4> wheel_slip{};
    std::array<float, 4> brake_temp_c{};
    std::array<float, 4> brake_pad_mm{};
    std::array<float, 4> wheel_load{};  // N
    std::array<float, 4> suspension_travel{};  // m
    std::array<float, 4> camber_rad{};
    std::array<float, 2> ride_height_m{};  // front, rear
    float tc = 0;   // traction-control activity 0..1
    float abs = 0;  // anti-lock activity 0..1
    float ffb = 0;  // force-feedback output, may exceed 1 while clipping
    float air_temp_c = 0;
    float road_temp_c = 0;

    bool operator==(const Detail&) const = default;
};

struct TelemetryPoint {
    float distance = 0;      // lap position, 0 at the line … 1; first field
    std::int32_t time_ms = 0;  // lap time so far
    float speed = 0;         // km/h
    float gas = 0;           // 0..1
    float brake = 0;         // 0..1
    std::int32_t gear = 0;   // −1 R, 0 N, 1 first
    std::uint32_t rpms = 0;
    float steer = 0;  // −1..1, negative left
    float lat_g = 0;
    float lon_g = 0;  // negative under braking
    float slip_avg = 0;
    float x = 0;  // m across the map; 0 when the game reports no position
    float y = 0;  // m along the map
    Detail detail;

    bool operator==(const TelemetryPoint&) const = default;
};

using Sample = TelemetryPoint;

// The sample the live session records for one reading.
TelemetryPoint sample_from_reading(const Reading& reading);

}  // namespace korvane
