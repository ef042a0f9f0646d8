#include "screens/telemetry/telemetry_screen.h"

#include <imgui.h>

#include <span>
#include <utility>

#include "live/live_state.h"
#include "screens/dashboard/columns.h"
#include "screens/live_frame.h"
#include "screens/telemetry/now_panels.h"
#include "screens/telemetry/over_the_lap_figures.h"
#include "engineer/temperature_windows.h"
#include "telemetry/car_class.h"
#include "telemetry/lap_math.h"
#include "ui/anim.h"
#include "ui/area.h"
#include "ui/look.h"
#include "ui/text.h"
#include "widgets/panel.h"
#include "widgets/plot_stack.h"
#include "widgets/rows.h"

namespace korvane {
namespace {

constexpr float k_between_rows = 12.0f;
constexpr float k_between_plots = 10.0f;

const std::vector<std::string>& tab_titles() {
    static const std::vector<std::string> titles{"NOW", "OVER THE LAP"};
    return titles;
}

std::array<LapPlot, 3> plots_in_look() {
    return over_the_lap_plots({ui::look_accent(), ui::look_good(), ui::look_warning(), ui::look_alarm()});
}

// What one frame draws, copied under the lock. OVER THE LAP's thinned lap is the screen's own
// thinner, brought up to date under the lock and read after it.
struct TelemetryFrame {
    Reading reading;
};

}  // namespace

TelemetryScreen::TelemetryScreen(AlertsConfig alerts) : alerts_(alerts) {}

std::vector<std::string> TelemetryScreen::tabs() const { return tab_titles(); }

void TelemetryScreen::set_tab(unsigned index) {
    if (index < tab_titles().size()) tab_ = index;
}

void TelemetryScreen::ui(LiveState& live) { telemetry_screen_ui(*this, live); }

void telemetry_screen_ui(TelemetryScreen& screen, LiveState& live) {
    std::optional<TelemetryFrame> frame;
    {
        const LiveSubTabs tabs{"TELEMETRY", tab_titles(), screen.tab_slot()};
        std::unique_lock lock = live_screen_frame(live, &tabs);
        if (!lock) return;
        frame = TelemetryFrame{*live.newest};
        if (screen.tab() == 1) screen.lap_thinner().update(live.samples);
    }
    if (screen.tab() == 1) {
        draw_over_the_lap_tab(screen.lap_thinner().thinned(), ImGui::GetContentRegionAvail().y);
    } else {
        draw_now_tab(frame->reading, screen.alerts());
    }
}

void draw_now_tab(const Reading& r, const AlertsConfig& alerts) {
    const TemperatureWindows w = choose_temperature_windows(alerts, car_class_of(r.fixed.car_model));
    widgets::panel_pair(
        "telemetry-tyres", "TYRES", [&] { now_tyres_body(r, w); }, "BRAKES", [&] { now_brakes_body(r, w); });
    ui::add_space(k_between_rows);
    // These two keep their own heights: no row id, nothing remembered.
    equal_columns({[&] { widgets::panel("CHASSIS", [&] { now_chassis_body(r); }); },
                   [&] { widgets::panel("ELECTRONICS", [&] { now_electronics_body(r); }); }});
    ui::add_space(k_between_rows);
    widgets::panel_pair(
        "telemetry-grip", "GRIP AND LOAD", [&] { now_grip_body(r); }, "THE LAP", [&] { now_lap_body(r.session); });
    ui::add_space(k_between_rows);
    widgets::panel("CONDITIONS", [&] { now_conditions_body(r); });
}

void draw_over_the_lap_tab(const std::vector<TelemetryPoint>& samples, float available) {
    if (samples.size() < 2) {
        ui::label(k_gathering_samples, ui::normal_style(14.0f));
        return;
    }
    const std::array<LapPlot, 3> lap_plots = plots_in_look();
    std::array<widgets::StackedLapPlot, 3> plots;
    for (std::size_t i = 0; i < plots.size(); ++i) {
        const LapPlot& p = lap_plots[i];
        plots[i] = {p.title, p.id, p.y_min, p.y_max, p.lines};
    }
    // The panels' chrome is known before they are drawn, so this frame's layout is the last one's.
    widgets::LapStack stack{samples, {}, std::nullopt, available};
    stack.panel = widgets::PanelSize::Normal;
    stack.gap = k_between_plots;
    widgets::lap_plot_stack(plots, stack);
}

}  // namespace korvane
