#include "screens/dashboard/dashboard_screen.h"

#include <functional>
#include <string_view>
#include <utility>

#include <imgui.h>

#include "live/live_state.h"
#include "screens/dashboard/columns.h"
#include "screens/dashboard/dashboard_layout.h"
#include "screens/dashboard/dashboard_figures.h"
#include "screens/dashboard/dashboard_panels.h"
#include "screens/live_frame.h"
#include "ui/anim.h"
#include "ui/area.h"
#include "ui/text.h"
#include "widgets/advice_list.h"
#include "widgets/panel.h"

namespace korvane {
namespace {

constexpr float k_between_rows = 12.0f;
constexpr std::string_view k_nothing_to_fix = "nothing to fix — the engineer has no finding on the car right now";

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

// How far drawing `body` moves the layout cursor down.
float slot_height(const std::function<void()>& body) {
    const float top = ImGui::GetCursorScreenPos().y;
    body();
    return ImGui::GetCursorScreenPos().y - top;
}

void keep_if_changed(ImGuiID key, float value) {
    if (!ui::has_kept(key) || ui::kept_float(key) != value) ui::keep_float(key, value);
}

// The top finding in a band whose height depends only on its form, never on the finding, so
// the panels below stay where they are when one comes, goes or changes. A card taller than
// the band scrolls inside it.
void finding_band(const std::optional<Advice>& finding, FindingBand form, float inner_height) {
    widgets::side_titled_panel("WHAT TO FIX FIRST", [&] {
        const ImGuiWindowFlags flags = ImGuiWindowFlags_NoBackground |
                                       (form == FindingBand::Headline ? ImGuiWindowFlags_NoScrollbar : 0);
        if (ImGui::BeginChild("##fix-first", ImVec2(0.0f, inner_height), false, flags)) {
            if (!finding) {
                ui::label(k_nothing_to_fix, ui::weak_style(14.0f));
            } else {
                widgets::advice_headline_row(*finding, form == FindingBand::Whole);
            }
        }
        ImGui::EndChild();
    }, form == FindingBand::Headline ? widgets::PanelSize::Tight : widgets::PanelSize::Normal);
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
    // The rows and THE CAR's tables are as tall as their contents whatever the layout, so the
    // heights they had last frame share out this one's page and never feed back into it.
    const ImGuiID tables_key = ImGui::GetID("##car-tables-height");
    const ImGuiID top_key = ImGui::GetID("##top-row-height");
    const ImGuiID bottom_key = ImGui::GetID("##bottom-row-height");
    DashboardHeights h;
    // The heights below are how far each piece moves the cursor, item spacing after it
    // included; the last piece's needs no room above the fold.
    h.page = ImGui::GetContentRegionAvail().y + ImGui::GetStyle().ItemSpacing.y;
    h.gap = k_between_rows;
    h.panel_chrome = widgets::panel_chrome_height();
    h.band_chrome = widgets::panel_chrome_height(widgets::PanelSize::Normal, widgets::PanelTitle::Beside);
    h.band_chrome_headline = widgets::panel_chrome_height(widgets::PanelSize::Tight, widgets::PanelTitle::Beside);
    h.band_whole = widgets::advice_headline_row_height(true);
    h.band_headline = widgets::advice_headline_row_height(false);
    h.car_tables = ui::kept_float(tables_key);
    h.drawing_full = k_car_drawing_full;
    h.drawing_least = k_car_drawing_least;
    h.top_row = ui::kept_float(top_key);
    h.bottom_row = ui::kept_float(bottom_key);
    const DashboardLayout at = dashboard_layout(h);

    finding_band(snapshot.top_advice, at.band, at.band == FindingBand::Whole ? h.band_whole : h.band_headline);
    ui::add_space(at.gap);
    CarPanelState car = snapshot.car;
    car.drawing_height = at.drawing;
    float tables = 0.0f;
    widgets::panel("THE CAR", [&] {
        if (car_body) tables = car_body(r, alerts, car);
    });
    keep_if_changed(tables_key, tables);
    ui::add_space(at.gap);
    keep_if_changed(top_key, slot_height([&] { dashboard_top_row(r); }));
    ui::add_space(at.gap);
    keep_if_changed(bottom_key, slot_height([&] { dashboard_bottom_row(r); }));
}

}  // namespace korvane
