#pragma once

// The figures of a lap that more than one page shows, each worked out by one function over the
// lap's whole trace and written by one text function, so every page shows the same text.

#include <optional>
#include <span>
#include <string>

#include "telemetry/corners.h"
#include "telemetry/sample.h"

namespace korvane {

// Share of the samples with the throttle at least 98 % open, percent.
float full_throttle_percent(std::span<const TelemetryPoint> samples);
// Share of the samples with both pedals released (below 5 %), percent.
float coasting_percent(std::span<const TelemetryPoint> samples);
// Changes between two forward gears.
int gear_changes(std::span<const TelemetryPoint> samples);
// The hardest braking as a deceleration, g, 0 or more.
float hardest_braking_g(std::span<const TelemetryPoint> samples);
// The largest sideways load either way, g.
float peak_lateral_g(std::span<const TelemetryPoint> samples);

// "59 %"
std::string percent_text(float percent);
// "1.58 g"
std::string g_text(float g);
// "172.5 km/h"
std::string kmh_text(float kmh);
// "105.1 km/h · Turn 5"; "—" without a corner.
std::string slowest_corner_text(const std::optional<CornerFigures>& corner);

}  // namespace korvane
