#include <imgui.h>

#include <algorithm>
#include <optional>

#include "app/app.h"
#include "app/launcher.h"
#include "app/launcher_view.h"
#include "live/demo_source.h"
#include "screens/dashboard/columns.h"
#include "ui/anim.h"
#include "ui/area.h"
#include "ui/look.h"
#include "ui/motion.h"
#include "ui/painter.h"
#include "ui/repaint.h"
#include "ui/text.h"
#include "widgets/grid.h"
#include "widgets/key_value.h"
#include "widgets/panel.h"

namespace korvane {

namespace {

ImU32 painted(ui::Rgba8 c) { return ui::to_imgui(ui::faded(c, ui::area_opacity())); }

// The ring, and the dot inside it, in a 12 × 12 cell at the cursor.
void status_mark(ui::Rgba8 colour, float dot_radius) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy(ImVec2(12.0f, 12.0f));
    const ImVec2 centre(at.x + 6.0f, at.y + 6.0f);
    ImDrawList* list = ImGui::GetWindowDrawList();
    list->AddCircle(centre, 4.5f, painted(colour), 24, 1.0f);
    if (dot_radius > 0.0f) list->AddCircleFilled(centre, dot_radius, painted(colour), 16);
}

void source_status_row(bool publishing, bool demo) {
    const ToneText status = simulator_status(demo, publishing);
    const ui::Rgba8 colour = ui::tone_colour(status.tone);
    const float grow = ui::animate_bool(ImGui::GetID("##publishing"), publishing, ui::meter_time());
    const ui::TextStyle style = ui::coloured_style(14.0f, colour);
    const float text_h = ui::text_size(status.text, style).y;
    const float row_h = std::max(12.0f, text_h);
    const ImVec2 at = ImGui::GetCursorScreenPos();

    ImGui::SetCursorScreenPos(ImVec2(at.x, at.y + (row_h - 12.0f) * 0.5f));
    status_mark(colour, status_dot_radius(demo, publishing, grow));
    ImGui::SetCursorScreenPos(ImVec2(at.x + 12.0f + 4.0f, at.y + (row_h - text_h) * 0.5f));
    ui::label(status.text, style, ui::Wrap::No);
    ImGui::SetCursorScreenPos(at);
    ImGui::Dummy(ImVec2(1.0f, row_h));
}

// A check mark for a reported capability, a small grey dot for one that is not.
void capability_mark(bool measured) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy(ImVec2(16.0f, 16.0f));
    const float cx = at.x + 8.0f;
    const float cy = at.y + 8.0f;
    if (measured) {
        const float m = 16.0f * 0.18f;
        const ImVec2 corner(cx - 0.2f * m, cy + 0.8f * m);
        ui::Painter p;
        p.line(ImVec2(cx - m, cy), corner, ui::look_good(), 1.6f);
        p.line(corner, ImVec2(cx + m, cy - 0.8f * m), ui::look_good(), 1.6f);
    } else {
        ImGui::GetWindowDrawList()->AddCircleFilled(ImVec2(cx, cy), 16.0f * 0.07f, painted(k_unmeasured_dot), 8);
    }
}

}  // namespace

void simulator_panel(const GameInfo& game, bool publishing, bool demo) {
    ui::label(game.display_name, {19.0f, ui::look_accent(), ui::Face::Bold}, ui::Wrap::No);
    ui::add_space(12.0f);
    source_status_row(publishing, demo);
    ui::add_space(14.0f);
    ui::label(k_competizione_note, ui::weak_style(11.0f));
}

void machine_panel(const std::optional<InstalledContent>& content, bool game_running, bool demo) {
    for (const MachineRow& row : machine_rows(content, game_running, demo)) {
        widgets::key_value_row(row.key, {row.value.text, ui::coloured_style(14.0f, ui::tone_colour(row.value.tone))});
    }
    if (!content) {
        ui::request_repaint_after(0.1);  // to show the search's answer soon after it comes
        return;
    }
    if (const auto path = machine_path_line(*content)) {
        ui::add_space(8.0f);
        ui::label(*path, ui::weak_style(11.0f));
    }
    if (const auto note = machine_demo_note(content->install.has_value(), demo)) {
        ui::add_space(8.0f);
        ui::label(*note, ui::weak_style(11.0f));
    }
}

std::string_view reports_panel_title(bool demo) { return demo ? "THE DEMO REPORTS" : "THIS GAME REPORTS"; }

void reports_panel(const GameInfo& game, bool demo) {
    const std::optional<Capabilities> reported = demo ? std::optional(demo_capabilities()) : game.capabilities;
    if (!reported) {
        ui::label(k_cannot_read_text, ui::weak_style(14.0f));
        return;
    }
    ui::label(measured_summary(*reported), ui::coloured_style(11.0f, ui::look_good()), ui::Wrap::No);
    ui::add_space(8.0f);
    if (!widgets::begin_grid("capabilities", 2, 10.0f, 6.0f)) return;
    const ui::TextStyle on = ui::normal_style(14.0f);
    const ui::TextStyle off = ui::coloured_style(14.0f, k_unmeasured_label);
    for (const CapabilityRow& row : capability_rows(*reported)) {
        widgets::grid_cell();
        capability_mark(row.measured);
        widgets::grid_cell();
        ui::label(row.label, row.measured ? on : off, ui::Wrap::No);
        widgets::end_grid_row();
    }
    widgets::end_grid();
}

void launcher_panels(const GameInfo& game, bool publishing, bool demo) {
    equal_columns({[&] {
                       widgets::panel("SIMULATOR", [&] { simulator_panel(game, publishing, demo); });
                       ui::add_space(12.0f);
                       widgets::panel("ON THIS MACHINE",
                                      [&] { machine_panel(installed_content(), machine_panel_check().running(), demo); });
                   },
                   [&] { widgets::panel(reports_panel_title(demo), [&] { reports_panel(game, demo); }); }});
}

}  // namespace korvane
