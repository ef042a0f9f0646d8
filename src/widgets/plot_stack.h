#pragma once

// Lap plots stacked one over the other, each in its own panel, sharing one plot area: every plot
// is measured before the first is drawn and all take the widest y-label gutter (and right-hand
// room) of the stack, so one lap position is one x on every plot, and the hover cursor and the
// playback line cross them all there. One height serves them all, from the height the stack
// should fill and the panels' known chrome; no plot gets less than it needs for its labels and
// legend (the page scrolls instead). The stack shares one x range too: zooming, panning or
// fitting one plot along the lap does the same to all.
//
//   const std::array<widgets::StackedLapPlot, 2> plots{{{"SPEED", "speed", 0, 320, speed_lines}, ...}};
//   widgets::LapStack stack{samples, reference, cursor, ImGui::GetContentRegionAvail().y};
//   if (auto at = widgets::lap_plot_stack(plots, stack).hovered) cursor = at;

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "telemetry/catalogue.h"
#include "telemetry/sample.h"
#include "widgets/panel.h"
#include "widgets/plot.h"

namespace korvane::widgets {

struct StackedLapPlot {
    std::string_view title;  // the panel's
    std::string_view id;     // the plot's
    double y_min = 0.0;
    double y_max = 1.0;
    std::span<const ChannelSeries> lines;
};

struct LapStack {
    std::span<const Sample> samples;
    std::span<const Sample> reference;
    std::optional<float> cursor;
    float available = 0.0f;  // the height the stack should fill, its last gap included
    float most = 240.0f;     // the tallest a plot gets
    PanelSize panel = PanelSize::Tight;
    float gap = 6.0f;  // under each panel
};

struct LapStackDrawn {
    std::optional<float> hovered;  // the lap position under the pointer, on any plot
    float plot_height = 0.0f;
};

// One height for `plots` plots that should fill `available`, each with `chrome` around it:
// whole pixels (a layout of whole pixels stays put from frame to frame), at most `most`, and
// never under `least` (when even that does not fit, the page scrolls).
float stack_plot_height(float available, std::size_t plots, float chrome, float least, float most);

// The height the plots of a stack get in the current window (the panel chrome of this look).
float lap_stack_plot_height(std::span<const StackedLapPlot> plots, const LapStack& stack);

LapStackDrawn lap_plot_stack(std::span<const StackedLapPlot> plots, const LapStack& stack);

}  // namespace korvane::widgets
