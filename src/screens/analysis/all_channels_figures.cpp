#include "screens/analysis/all_channels_figures.h"

#include <algorithm>

namespace korvane {

std::span<const FixedPlot> fixed_plots() {
    static const std::vector<FixedPlot> plots{
        {"SPEED", 0.0, 320.0, {{"km/h", " km/h", [](const TelemetryPoint& p) { return p.speed; }, 0x00B4FFFF}}},
        {"PEDALS",
         0.0,
         100.0,
         {{"throttle", " %", [](const TelemetryPoint& p) { return p.gas * 100.0f; }, k_throttle_colour},
          {"brake", " %", [](const TelemetryPoint& p) { return p.brake * 100.0f; }, k_brake_colour}}},
        {"STEERING AND SLIP",
         -1.0,
         1.0,
         {{"steer", "", [](const TelemetryPoint& p) { return p.steer; }, 0xFFA500FF},
          {"slip", "", [](const TelemetryPoint& p) { return p.slip_avg; }, 0xC77DFFFF}}},
        {"G FORCES",
         -3.0,
         3.0,
         {{"lateral", " g", [](const TelemetryPoint& p) { return p.lat_g; }, 0x00B4FFFF},
          {"longitudinal", " g", [](const TelemetryPoint& p) { return p.lon_g; }, 0xFFA500FF}}},
        {"REVS", 0.0, 14000.0, {{"rpm", "", [](const TelemetryPoint& p) { return static_cast<float>(p.rpms); }, 0xFFA500FF}}},
    };
    return plots;
}

}  // namespace korvane
