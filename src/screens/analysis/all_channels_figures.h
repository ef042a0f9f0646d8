#pragma once

// ALL CHANNELS: the five fixed plots of a whole lap, the map's height and the plots' column. Pure.

#include <span>
#include <string>
#include <vector>

#include "telemetry/catalogue.h"

namespace korvane {

struct FixedPlot {
    std::string title;  // also the plot's id
    double lowest = 0.0;
    double highest = 0.0;
    std::vector<ChannelSeries> lines;
};

// SPEED, PEDALS, STEERING AND SLIP, G FORCES, REVS, in page order.
std::span<const FixedPlot> fixed_plots();

// The small map beside the plots: as tall as two of them.
inline float all_channels_map_height(float plot_height) { return 2.0f * plot_height + 44.0f; }
// The plots' column's width; the map panel takes what is left.
inline float speed_pedals_width(float available) { return available - 340.0f; }

}  // namespace korvane
