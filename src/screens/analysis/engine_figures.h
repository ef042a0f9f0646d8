#pragma once

// The ENGINE page's figures: how the lap used the gears and pedals, and the car's curves with
// the revs the lap spent its time at.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "games/content.h"
#include "screens/analysis/overview_figures.h"
#include "telemetry/sample.h"
#include "widgets/plot_small.h"

namespace korvane {

struct DrivingShares {
    std::array<std::size_t, 7> gear_samples{};  // gears 1..7, the seventh taking every higher one
    std::size_t gear_top = 1;                   // the largest gear count, at least 1
    float full_throttle_share = 0.0f;           // gas above 0.95
    float coasting_share = 0.0f;                // gas and brake both below 0.05
    std::size_t gear_changes = 0;               // between two forward gears
    std::uint32_t peak_revs = 0;
    std::size_t samples = 0;
};

DrivingShares driving_shares(std::span<const TelemetryPoint> samples);

// One meter per gear held: its number, its share of the largest, "{share of the lap} %".
struct GearMeter {
    std::string gear;
    float fraction = 0.0f;
    std::string value;
};
std::vector<GearMeter> gear_meters(const DrivingShares& shares);
inline constexpr std::string_view k_no_gear_held = "no gear has been held long enough to measure";

std::vector<OverviewRow> lap_driven_rows(const DrivingShares& shares);

// The revs no histogram is sized past, whatever a car file says.
inline constexpr float k_engine_rpm_cap = 30'000.0f;

// The curves (points that are not finite left out), their peaks (of equal values the later),
// the top of the values (at least 1), the top of the revs (the torque curve's last rpm, at
// least 1000, at most the cap), and the samples counted in 500 rpm bins.
widgets::EngineCurves engine_curves(const CarSheet& sheet, std::span<const TelemetryPoint> samples);
// The rpm the engine plot spans: the torque curve's last rpm within 1000..30,000.
float engine_rpm_top(const CarSheet& sheet);

}  // namespace korvane
