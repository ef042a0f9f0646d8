#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "screens/analysis/analysis_pages.h"
#include "screens/analysis/engine_figures.h"
#include "screens/dashboard/columns.h"
#include "ui/area.h"
#include "ui/look.h"
#include "ui/text.h"
#include "widgets/grid.h"
#include "widgets/meters.h"
#include "widgets/panel.h"
#include "widgets/plot_lap.h"
#include "widgets/plot_small.h"
#include "widgets/plot_stack.h"

namespace korvane {

namespace {

constexpr float k_between_panels = 12.0f;

float revs(const TelemetryPoint& p) { return static_cast<float>(p.rpms); }
float gear(const TelemetryPoint& p) { return static_cast<float>(p.gear); }

void engine_curves_panel_body(const CarSheet& sheet, std::span<const TelemetryPoint> samples, float h) {
    const widgets::EngineCurves curves = engine_curves(sheet, samples);
    widgets::PlotOptions o;
    o.height = h;
    o.include_x = widgets::PlotRange{0.0, engine_rpm_top(sheet)};
    o.include_y = widgets::PlotRange{0.0, 1.1 * curves.band_top};
    {
        widgets::Plot plot("engine-curves", o);
        widgets::engine_curves_body(plot, curves);
    }
    ui::add_space(6.0f);
    widgets::engine_curves_readout(curves.caption, curves.peak_power, curves.peak_torque);
}

void time_in_gear_body(const DrivingShares& shares) {
    const std::vector<GearMeter> meters = gear_meters(shares);
    if (meters.empty()) {
        ui::label(k_no_gear_held, ui::weak_style(14.0f));
        return;
    }
    for (const GearMeter& m : meters) widgets::meter(m.gear, m.fraction, m.value, ui::look_accent());
}

void lap_driven_body(const DrivingShares& shares) {
    if (!widgets::begin_grid("lap-driven", 2, 18.0f, 6.0f)) return;
    for (const OverviewRow& row : lap_driven_rows(shares)) widgets::grid_row(row.caption, row.value);
    widgets::end_grid();
}

}  // namespace

// The engine's figures stand in one row at the top, measured as drawn, and the revs and the
// gear over the lap share one plot area below, in the height this frame has left.
void engine_page(std::span<const TelemetryPoint> samples, std::span<const TelemetryPoint> whole, const CarSheet& sheet) {
    const float available = ImGui::GetContentRegionAvail().y;
    const float curves_h = std::clamp(std::floor(available / 3.0f - 74.0f), 120.0f, 240.0f);
    const DrivingShares shares = driving_shares(whole);
    auto gears = [&] { widgets::panel("TIME IN EACH GEAR", [&] { time_in_gear_body(shares); }); };
    auto driven = [&] { widgets::panel("HOW THE LAP WAS DRIVEN", [&] { lap_driven_body(shares); }); };
    if (sheet.torque_curve.empty()) {
        equal_columns({gears, driven});
    } else {
        const float width = ImGui::GetContentRegionAvail().x;
        sized_columns({std::floor(width * 0.5f), 0.0f, 0.0f}, ImGui::GetStyle().ItemSpacing.x,
                      {[&] { widgets::panel("THE ENGINE", [&] { engine_curves_panel_body(sheet, samples, curves_h); }); },
                       gears, driven});
    }
    ui::add_space(k_between_panels);

    const std::array<ChannelSeries, 1> revs_line{
        ChannelSeries{"rpm", "", &revs, widgets::pack_series_colour(ui::emphasis_colour())}};
    const std::array<ChannelSeries, 1> gear_line{ChannelSeries{"gear", "", &gear, widgets::pack_series_colour(ui::look_accent())}};
    const std::array<widgets::StackedLapPlot, 2> plots{{{"REVS", "rpm", 0.0, 14000.0, revs_line},
                                                        {"GEARS", "gear", 0.0, 8.0, gear_line}}};
    widgets::LapStack stack{samples, {}, std::nullopt, ImGui::GetContentRegionAvail().y};
    stack.panel = widgets::PanelSize::Normal;
    stack.gap = k_between_panels;
    widgets::lap_plot_stack(plots, stack);
}

}  // namespace korvane
