#pragma once

// What the OVER THE LAP tab plots: the one height of its three plots, and each plot's lines.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "telemetry/catalogue.h"
#include "telemetry/sample.h"
#include "ui/colour.h"

namespace korvane {

// The height of each plot from the height left under the sub-tab bar: a third of it less the
// panel's own rows, kept between 56 and 240.
float over_the_lap_plot_height(float available);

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

// SPEED AND REVS, PEDALS, GRIP, in the order drawn.
std::array<LapPlot, 3> over_the_lap_plots(const PlotColours& colours);

inline constexpr std::string_view k_gathering_samples = "gathering the first samples…";

}  // namespace korvane
