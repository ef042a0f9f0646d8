#include "widgets/plot_stack.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/area.h"
#include "widgets/plot_lap.h"

namespace korvane::widgets {
namespace {

std::size_t legend_rows(const StackedLapPlot& plot, const LapStack& stack) {
    return lap_legend_rows(plot.lines, !stack.reference.empty());
}

float least_height(std::span<const StackedLapPlot> plots, const LapStack& stack) {
    float least = 0.0f;
    for (const StackedLapPlot& plot : plots) least = std::max(least, lap_plot_min_height(legend_rows(plot, stack)));
    return least;
}

}  // namespace

float stack_plot_height(float available, std::size_t plots, float chrome, float least, float most) {
    const float n = static_cast<float>(std::max<std::size_t>(plots, 1));
    const float share = std::floor((available - n * chrome) / n);
    if (!(share >= least)) return least;  // NaN too
    return std::min(share, std::max(least, most));
}

float lap_stack_plot_height(std::span<const StackedLapPlot> plots, const LapStack& stack) {
    const float chrome = panel_chrome_height(stack.panel) + stack.gap;
    return stack_plot_height(stack.available, plots.size(), chrome, least_height(plots, stack), stack.most);
}

LapStackDrawn lap_plot_stack(std::span<const StackedLapPlot> plots, const LapStack& stack) {
    LapStackDrawn drawn;
    drawn.plot_height = lap_stack_plot_height(plots, stack);
    // Measured in the scope the plots are drawn in (a panel opens no ID scope), at the width
    // the panels leave them.
    std::vector<LapPlotSpec> specs;
    specs.reserve(plots.size());
    for (const StackedLapPlot& plot : plots) {
        specs.push_back({plot.id, drawn.plot_height, plot.y_min, plot.y_max, legend_rows(plot, stack)});
    }
    const float width = ImGui::GetContentRegionAvail().x - 2.0f * panel_margins(stack.panel).x;
    // One x range for the whole stack: zooming one plot along the lap zooms them all.
    const ImGuiID x_range = ImGui::GetID("##lap-stack-x");
    const LapPlotShare share{lap_stack_gutters(specs, width, x_range), x_range};
    for (const StackedLapPlot& plot : plots) {
        detail::run_panel(plot.title, stack.panel, [&] {
            if (auto at = lap_channel_plot(plot.id, drawn.plot_height, plot.y_min, plot.y_max, plot.lines,
                                           stack.samples, stack.reference, stack.cursor, share)) {
                drawn.hovered = at;
            }
        });
        ui::add_space(stack.gap);
    }
    return drawn;
}

}  // namespace korvane::widgets
