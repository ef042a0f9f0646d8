#pragma once

// The made-up circuit and car the demo source drives: a closed road with a speed
// profile worked out from its curvature, so that speeds, pedals and forces agree
// with each other the way they would on a real lap.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvane {

struct DemoPoint {
    float x = 0;             // m, across the map
    float z = 0;             // m, along the map
    float elevation = 0;     // m
    float distance_m = 0;    // from the start line
    float curvature = 0;     // 1/m, positive in a left-hand bend
    float speed_ms = 0;      // the reference driver's speed here
    float accel_ms2 = 0;     // along the road, negative under braking
    float time_s = 0;        // the reference driver's lap time at this point
    float width_left = 0;    // m from the racing line to the road's edge
    float width_right = 0;
};

struct DemoCorner {
    std::string name;
    float start = 0;  // lap positions 0..1
    float apex = 0;
    float end = 0;
};

struct DemoCar {
    std::string car_model = "demo_gt3";
    std::int32_t max_rpm = 8500;
    std::int32_t idle_rpm = 1800;
    // Road speed at max_rpm in each forward gear.
    std::array<float, 6> gear_top_kmh{96.0f, 132.0f, 167.0f, 202.0f, 238.0f, 278.0f};
    float max_fuel_litres = 120.0f;
    float start_fuel_litres = 42.0f;
    float cold_pressure_psi = 23.2f;
    float pad_start_mm = 29.0f;
    float disc_start_mm = 32.0f;
    float brake_bias = 0.56f;  // fraction at the front
};

struct DemoCircuit {
    std::string track = "demo_circuit";
    std::string track_config;
    std::string driver_name = "Demo Driver";
    DemoCar car;
    std::vector<DemoPoint> points;  // evenly spaced by distance, the start line first
    float spacing_m = 0;
    float length_m = 0;
    float reference_lap_s = 0;
    std::array<float, 2> sector_ends{};  // lap positions where sectors 1 and 2 end
    std::vector<DemoCorner> corners;
    std::vector<std::array<float, 2>> pit_lane;  // (x, z)
};

// What the demo car does along the road at a speed (m/s), in m/s²: the pull at full
// throttle once drag is paid, and the drag itself. The speed profile and the readings'
// pedals share them, so the pedals agree with the speeds.
float demo_drive_accel(float speed_ms);
float demo_drag_accel(float speed_ms);

// Built once per process; the demo source and the source thread share it read-only.
std::shared_ptr<const DemoCircuit> build_demo_circuit();

// The circuit point at a distance from the start line, blended between neighbours.
DemoPoint demo_point_at(const DemoCircuit& circuit, float distance_m);

}  // namespace korvane
