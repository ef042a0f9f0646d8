#pragma once

// What the OVER THE LAP tab plots: each plot's lines.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "screens/live_frame.h"  // k_gathering_samples
#include "telemetry/catalogue.h"
#include "telemetry/sample.h"
#include "ui/colour.h"

namespace korvane {

struct LapPlot {
    std::string_view title;
    std::string_view id;
    double y_min;
    double y_max;
    std::vector<ChannelSeries> lines;
};

struct PlotColours {
    ui::Rgba8 accent;
    ui::Rgba8 good;
    ui::Rgba8 warning;
    ui::Rgba8 alarm;
};

// SPEED, PEDALS, GRIP, in the order drawn.
std::array<LapPlot, 3> over_the_lap_plots(const PlotColours& colours);


}  // namespace korvane
