#include <imgui.h>

#include <optional>
#include <vector>

#include "screens/analysis/all_channels_figures.h"
#include "screens/analysis/analysis_pages.h"
#include "screens/dashboard/columns.h"
#include "widgets/panel.h"
#include "widgets/plot_stack.h"

namespace korvane {

void all_channels_page(const MapInputs& in, AnalysisChoice& choice, std::span<const TelemetryPoint> samples,
                       std::span<const TelemetryPoint> reference) {
    const std::span<const FixedPlot> fixed = fixed_plots();
    std::vector<widgets::StackedLapPlot> plots;
    plots.reserve(fixed.size());
    for (const FixedPlot& p : fixed) plots.push_back({p.title, p.title, p.lowest, p.highest, p.lines});
    // All five plots in one column, so they share one plot area; the map stands beside them.
    const widgets::LapStack stack{samples, reference, choice.cursor, ImGui::GetContentRegionAvail().y};
    const float column = speed_pedals_width(ImGui::GetContentRegionAvail().x);
    const float plot_height = widgets::lap_stack_plot_height(plots, stack);
    sized_columns({column, 0.0f}, 10.0f,
                  {[&] {
                       const widgets::LapStackDrawn drawn = widgets::lap_plot_stack(plots, stack);
                       if (drawn.hovered) choice.cursor = drawn.hovered;
                   },
                   [&] {
                       widgets::panel("TRACK", [&] {
                           if (auto at = track_map(in, choice, all_channels_map_height(plot_height))) choice.cursor = at;
                       });
                   }});
}

}  // namespace korvane
