#include "screens/telemetry/over_the_lap_figures.h"

#include <algorithm>
#include <cmath>

#include "widgets/plot_lap.h"

namespace korvane {
namespace {

float speed(const TelemetryPoint& p) { return p.speed; }
float throttle_percent(const TelemetryPoint& p) { return p.gas * 100.0f; }
float brake_percent(const TelemetryPoint& p) { return p.brake * 100.0f; }
float lateral_g(const TelemetryPoint& p) { return p.lat_g; }
float slip(const TelemetryPoint& p) { return p.slip_avg; }

}  // namespace

std::array<LapPlot, 3> over_the_lap_plots(const PlotColours& c) {
    return {{
        {"SPEED", "tel-speed", 0.0, 320.0, {{"km/h", " km/h", &speed, widgets::pack_series_colour(c.accent), Better::Neutral}}},
        {"PEDALS",
         "tel-pedals",
         0.0,
         100.0,
         {{"throttle", " %", &throttle_percent, widgets::pack_series_colour(c.good), Better::Neutral},
          {"brake", " %", &brake_percent, widgets::pack_series_colour(c.alarm), Better::Neutral}}},
        {"GRIP",
         "tel-grip",
         -3.0,
         3.0,
         {{"lateral g", " g", &lateral_g, widgets::pack_series_colour(c.accent), Better::Neutral},
          {"slip", "", &slip, widgets::pack_series_colour(c.warning), Better::Neutral}}},
    }};
}

}  // namespace korvane
