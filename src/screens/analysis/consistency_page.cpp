#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <string>
#include <utility>

#include "screens/analysis/analysis_pages.h"
#include "screens/analysis/consistency_figures.h"
#include "telemetry/lap_math.h"
#include "ui/area.h"
#include "ui/look.h"
#include "ui/text.h"
#include "widgets/grid.h"
#include "widgets/panel.h"

namespace korvane {

namespace {

void how_repeatable_body(std::uint64_t clean) {
    ui::label(not_enough_laps_text(clean), ui::coloured_style(14.0f, ui::look_accent()));
    ui::add_space(4.0f);
    ui::label(k_scatter_note, ui::weak_style(11.0f));
}

void best_corners_body(const ConsistencySummary& s) {
    const ui::TextStyle big = ui::coloured_style(26.0f * ui::reading_factor(), ui::emphasis_colour());
    const std::string time = s.best_corners_ms ? format_lap_ms(*s.best_corners_ms) : "—";
    const float lines_h = ui::text_size("0", ui::normal_style(14.0f)).y + ui::text_size("0", ui::weak_style(11.0f)).y +
                          ImGui::GetStyle().ItemSpacing.y;
    const float big_h = ui::text_size(time, big).y;
    const float top = ImGui::GetCursorPosY();
    ImGui::SetCursorPosY(top + std::max(lines_h - big_h, 0.0f) * 0.5f);
    ui::label(time, big, ui::Wrap::No);
    ImGui::SameLine(0.0f, 14.0f);
    ImGui::SetCursorPosY(top + std::max(big_h - lines_h, 0.0f) * 0.5f);
    ImGui::BeginGroup();
    const std::string line = best_corners_line(s);
    if (!line.empty()) ui::label(line, ui::normal_style(14.0f));
    ui::label(over_clean_laps_line(s), ui::weak_style(11.0f));
    ImGui::EndGroup();
}

void what_to_practise_body(const std::vector<const CornerConsistency*>& list) {
    if (list.empty()) {
        ui::label(k_nothing_stands_out, ui::coloured_style(14.0f, ui::look_good()));
        return;
    }
    for (const CornerConsistency* c : list) {
        ui::label(c->name, ui::coloured_style(14.0f, ui::look_warning()), ui::Wrap::No);
        ImGui::SameLine();
        ImGui::BeginGroup();
        ui::label(fmt::format("varies by {} — {} a lap against your own best through it", seconds_text(c->spread_ms, true),
                              seconds_text(c->to_gain_ms, true)),
                  ui::normal_style(14.0f));
        ui::label(practise_reasons(*c), ui::weak_style(11.0f));
        ImGui::EndGroup();
        ui::add_space(8.0f);
    }
}

void every_corner_body(const ConsistencySummary& s) {
    if (!widgets::begin_grid("every corner", 6, 20.0f, 6.0f, true)) return;
    widgets::grid_header_row({"", "LAPS", "AVERAGE", "BEST", "SPREAD", "TO GAIN"});
    const ui::TextStyle text = ui::normal_style(14.0f);
    for (const CornerConsistency& c : s.corners) {
        const ui::Rgba8 spread = worth_practising(c) ? ui::look_warning() : ui::look_good();
        const std::pair<std::string, ui::TextStyle> cells[] = {
            {c.name, ui::coloured_style(14.0f, ui::look_accent())},
            {fmt::format("{}", c.laps), text},
            {seconds_text(c.average_ms, false), text},
            {seconds_text(c.best_time_ms, false), text},
            {seconds_text(c.spread_ms, true), ui::coloured_style(14.0f, spread)},
            {seconds_text(c.to_gain_ms, true), text},
        };
        for (const auto& [value, style] : cells) {
            widgets::grid_cell();
            ui::label(value, style, ui::Wrap::No);
        }
        widgets::end_grid_row();
    }
    widgets::end_grid();
}

}  // namespace

void consistency_page(const ConsistencySummary& s) {
    if (s.clean_laps < k_least_clean_laps) {
        widgets::panel("HOW REPEATABLE YOU ARE", [&] { how_repeatable_body(s.clean_laps); });
        return;
    }
    widgets::panel("A LAP OF YOUR OWN BEST CORNERS", [&] { best_corners_body(s); });
    ui::add_space(12.0f);
    widgets::panel("WHAT TO PRACTISE", [&] { what_to_practise_body(practise_list(s)); });
    ui::add_space(12.0f);
    widgets::panel("EVERY CORNER", [&] { every_corner_body(s); });
}

}  // namespace korvane
