#include <imgui.h>

#include <algorithm>
#include <array>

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

void one_line_plot(const char* id, const char* name, float (*value)(const TelemetryPoint&), ui::Rgba8 colour,
                   double top, std::span<const TelemetryPoint> samples, float h) {
    const std::array<ChannelSeries, 1> line{ChannelSeries{name, "", value, widgets::pack_series_colour(colour)}};
    widgets::lap_channel_plot(id, h, 0.0, top, line, samples, {}, std::nullopt);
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

void engine_page(std::span<const TelemetryPoint> samples, std::span<const TelemetryPoint> whole, const CarSheet& sheet) {
    const float h = std::clamp(ImGui::GetContentRegionAvail().y / 3.0f - 74.0f, 56.0f, 240.0f);
    if (!sheet.torque_curve.empty()) {
        widgets::panel("THE ENGINE", [&] { engine_curves_panel_body(sheet, samples, h); });
        ui::add_space(k_between_panels);
    }
    widgets::panel("REVS", [&] { one_line_plot("rpm", "rpm", &revs, ui::emphasis_colour(), 14000.0, samples, h); });
    ui::add_space(k_between_panels);
    widgets::panel("GEARS", [&] { one_line_plot("gear", "gear", &gear, ui::look_accent(), 8.0, samples, h); });
    ui::add_space(k_between_panels);
    const DrivingShares shares = driving_shares(whole);
    equal_columns({[&] { widgets::panel("TIME IN EACH GEAR", [&] { time_in_gear_body(shares); }); },
                   [&] { widgets::panel("HOW THE LAP WAS DRIVEN", [&] { lap_driven_body(shares); }); }});
}

}  // namespace korvane
