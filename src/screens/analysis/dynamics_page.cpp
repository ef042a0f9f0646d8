#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "screens/analysis/analysis_pages.h"
#include "screens/analysis/dynamics_figures.h"
#include "screens/dashboard/columns.h"
#include "ui/area.h"
#include "ui/look.h"
#include "ui/text.h"
#include "widgets/grid.h"
#include "widgets/panel.h"
#include "widgets/plot_lap.h"
#include "widgets/plot_small.h"

namespace korvane {

namespace {

float lateral_g(const TelemetryPoint& p) { return p.lat_g; }
float longitudinal_g(const TelemetryPoint& p) { return p.lon_g; }

void lateral_longitudinal_body(std::span<const TelemetryPoint> samples, float h) {
    const std::array<ChannelSeries, 2> lines{
        ChannelSeries{"lateral g", " g", &lateral_g, widgets::pack_series_colour(ui::look_accent())},
        ChannelSeries{"longitudinal g", " g", &longitudinal_g, widgets::pack_series_colour(ui::emphasis_colour())}};
    widgets::lap_channel_plot("g", h, -3.0, 3.0, lines, samples, {}, std::nullopt);
}

// As wide as the column allows and as tall as the page has left, between 160 and 330.
void friction_circle_body(std::span<const TelemetryPoint> samples, int scale) {
    const ImVec2 avail = ImGui::GetContentRegionAvail();
    const float below = avail.y - std::floor(widgets::panel_margins(widgets::PanelSize::Normal).y +
                                             ImGui::GetStyle().ItemSpacing.y);
    const float side = std::min(avail.x, std::clamp(std::floor(below), 160.0f, 330.0f));
    const double reach = 1.15 * scale;
    widgets::PlotOptions o;
    o.width = side;
    o.height = side;
    o.equal_scales = true;
    o.include_x = widgets::PlotRange{-reach, reach};
    o.include_y = widgets::PlotRange{-reach, reach};
    std::vector<widgets::PlotPoint> points;
    points.reserve(samples.size());
    for (const TelemetryPoint& s : samples) points.push_back({s.lat_g, s.lon_g});
    widgets::Plot plot("circle", o);
    widgets::friction_circle_body(plot, scale, points);
}

void peaks_body(const LapPeaks& peaks) {
    if (widgets::begin_grid("peaks", 2, 18.0f, 7.0f)) {
        for (const OverviewRow& row : peaks_rows(peaks)) widgets::grid_row(row.caption, row.value);
        widgets::end_grid();
    }
    ui::add_space(10.0f);
    ui::label(k_friction_explanation, ui::weak_style(11.0f));
}

}  // namespace

void dynamics_page(std::span<const TelemetryPoint> samples, std::span<const TelemetryPoint> whole) {
    const float h = std::clamp(ImGui::GetContentRegionAvail().y - 400.0f, 120.0f, 260.0f);
    widgets::panel("LATERAL AND LONGITUDINAL", [&] { lateral_longitudinal_body(samples, h); });
    ui::add_space(12.0f);
    const LapPeaks peaks = lap_peaks(whole);
    equal_columns({[&] { widgets::panel("THE FRICTION CIRCLE", [&] { friction_circle_body(samples, peaks.scale); }); },
                   [&] { widgets::panel("PEAKS ON THIS LAP", [&] { peaks_body(peaks); }); }});
}

}  // namespace korvane
