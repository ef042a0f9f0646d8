#include "screens/dashboard/dashboard_screen.h"

#include <utility>

#include <imgui.h>

#include "live/live_state.h"
#include "screens/dashboard/columns.h"
#include "screens/dashboard/dashboard_figures.h"
#include "screens/dashboard/dashboard_panels.h"
#include "screens/live_frame.h"
#include "ui/anim.h"
#include "ui/area.h"
#include "widgets/advice_list.h"
#include "widgets/panel.h"

namespace korvane {
namespace {

constexpr float k_between_rows = 12.0f;

void dashboard_top_row(const Reading& r) {
    equal_columns({[&] { widgets::panel("COCKPIT", [&] { cockpit_body(r); }); },
                   [&] { widgets::panel("SESSION", [&] { session_body(r); }); },
                   [&] { widgets::panel("THE LAP", [&] { lap_timing_body(r); }); }});
}

void dashboard_bottom_row(const Reading& r) {
    equal_columns({[&] { widgets::panel("AIDS", [&] { aids_body(r); }); },
                   [&] { widgets::panel("CONDITIONS", [&] { conditions_body(r); }); },
                   [&] { widgets::panel("DAMAGE", [&] { damage_body(r); }); }});
}

}  // namespace

std::optional<DashboardSnapshot> copy_dashboard_snapshot(const LiveState& live) {
    if (!live.newest) return std::nullopt;
    DashboardSnapshot s{*live.newest, std::nullopt, {live.car_shape, live.suspension_sign}};
    if (const Advice* top = pick_top_advice(live.live_advice)) s.top_advice = *top;
    return s;
}

DashboardScreen::DashboardScreen(AlertsConfig alerts, CarPanelBody car_body)
    : alerts_(alerts), car_body_(std::move(car_body)) {}

void DashboardScreen::ui(LiveState& live) { dashboard_screen_ui(*this, live); }

void dashboard_screen_ui(const DashboardScreen& screen, LiveState& live) {
    std::optional<DashboardSnapshot> snapshot;
    {
        std::unique_lock lock = live_screen_frame(live);
        if (!lock) return;
        snapshot = copy_dashboard_snapshot(live);
    }
    if (snapshot) draw_dashboard(*snapshot, screen.alerts(), screen.car_body());
}

void draw_dashboard(const DashboardSnapshot& snapshot, const AlertsConfig& alerts, const CarPanelBody& car_body) {
    const Reading& r = snapshot.reading;
    // The advice row keeps the tallest height it has had, with or without a finding, so the
    // panels below never move under the driver's eyes.
    const ImGuiID advice_height = ImGui::GetID("##fix-first-height");
    const float top = ImGui::GetCursorScreenPos().y;
    if (snapshot.top_advice) {
        widgets::panel("WHAT TO FIX FIRST", [&] { widgets::advice_row(0, *snapshot.top_advice, true); });
        ui::add_space(k_between_rows);
    }
    const float used = ImGui::GetCursorScreenPos().y - top;
    const float kept = ui::kept_float(advice_height);
    if (used > kept) ui::keep_float(advice_height, used);
    ui::add_space(kept - used);
    widgets::panel("THE CAR", [&] {
        if (car_body) car_body(r, alerts, snapshot.car);
    });
    ui::add_space(k_between_rows);
    dashboard_top_row(r);
    ui::add_space(k_between_rows);
    dashboard_bottom_row(r);
}

}  // namespace korvane
