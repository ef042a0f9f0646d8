#pragma once

// What the OVER THE LAP tab plots: the one height of its three plots, and each plot's lines.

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

// The height of each plot from the height left under the sub-tab bar: a third of what is left
// once the two gaps between the panels and each panel's own chrome (its margins, title and
// spacing: the panel's height less its plot's, as measured) are taken off, kept between 56
// and 240.
float over_the_lap_plot_height(float available, float panel_chrome, float gap_between);

// The chrome assumed before a panel has been measured.
inline constexpr float k_plot_panel_chrome_guess = 60.0f;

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


}  // namespace korvane
