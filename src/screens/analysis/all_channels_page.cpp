#include <imgui.h>

#include <optional>

#include "screens/analysis/all_channels_figures.h"
#include "screens/analysis/analysis_pages.h"
#include "screens/dashboard/columns.h"
#include "ui/area.h"
#include "widgets/panel.h"
#include "widgets/plot_lap.h"

namespace korvane {

namespace {

void fixed_plot_body(const FixedPlot& plot, float height, std::span<const TelemetryPoint> samples,
                     std::span<const TelemetryPoint> reference, std::optional<float> cursor,
                     std::optional<float>& hovered) {
    widgets::tight_panel(plot.title, [&] {
        if (auto at = widgets::lap_channel_plot(plot.title, height, plot.lowest, plot.highest, plot.lines, samples,
                                                reference, cursor)) {
            hovered = at;
        }
    });
    ui::add_space(6.0f);
}

}  // namespace

void all_channels_page(const MapInputs& in, AnalysisChoice& choice, std::span<const TelemetryPoint> samples,
                       std::span<const TelemetryPoint> reference) {
    const std::span<const FixedPlot> plots = fixed_plots();
    const float h = all_channels_plot_height(ImGui::GetContentRegionAvail().y);
    const float column = speed_pedals_width(ImGui::GetContentRegionAvail().x);
    sized_columns({column, 0.0f}, 10.0f,
                  {[&] {
                       const std::optional<float> cursor = choice.cursor;
                       std::optional<float> hovered;
                       for (std::size_t i = 0; i < 2; ++i) fixed_plot_body(plots[i], h, samples, reference, cursor, hovered);
                       if (hovered) choice.cursor = hovered;
                   },
                   [&] {
                       widgets::panel("TRACK", [&] {
                           if (auto at = track_map(in, choice, all_channels_map_height(h))) choice.cursor = at;
                       });
                   }});
    ui::add_space(10.0f);
    const std::optional<float> cursor = choice.cursor;
    std::optional<float> hovered;
    for (std::size_t i = 2; i < plots.size(); ++i) fixed_plot_body(plots[i], h, samples, reference, cursor, hovered);
    if (hovered) choice.cursor = hovered;
}

}  // namespace korvane
