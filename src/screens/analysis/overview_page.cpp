#include <imgui.h>

#include <algorithm>

#include "screens/analysis/analysis_pages.h"
#include "screens/analysis/overview_figures.h"
#include "ui/area.h"
#include "ui/look.h"
#include "ui/text.h"
#include "widgets/grid.h"
#include "widgets/meters.h"
#include "widgets/panel.h"
#include "widgets/rows.h"

namespace korvane {

namespace {

constexpr float k_between_rows = 10.0f;

// A caption and a value in the value's tone, as one grid row.
void tone_row(const OverviewRow& row) {
    const ui::TextStyle vs = ui::coloured_style(14.0f, ui::tone_colour(row.tone));
    widgets::grid_label_cell(row.caption, vs);
    widgets::grid_cell();
    ui::label(row.value, vs);
    widgets::end_grid_row();
}

void rows_grid(const char* id, const std::vector<OverviewRow>& rows) {
    if (!widgets::begin_grid(id, 2, 14.0f, 6.0f)) return;
    for (const OverviewRow& r : rows) tone_row(r);
    widgets::end_grid();
}

// One line: "Lap 7 | VALID" at the left, the time, a gap and the difference to the best at
// the right.
void lap_overview_body(const LapData& lap, std::optional<std::int32_t> best_ms) {
    const LapOverviewLine line = lap_overview_line(lap, best_ms);
    const ui::TextStyle time_style = ui::strong_style(26.0f * ui::reading_factor(), ui::emphasis_colour());
    const float line_h = ui::text_size(line.time, time_style).y;
    const ImVec2 start = ImGui::GetCursorScreenPos();
    const float right = start.x + ImGui::GetContentRegionAvail().x;
    auto centred = [&](const ui::TextStyle& style, std::string_view text, float x) {
        const ImVec2 size = ui::text_size(text, style);
        ui::paint_text(ImVec2(x, start.y + (line_h - size.y) * 0.5f), text, style);
        return size.x;
    };
    float x = start.x;
    const float gap = ImGui::GetStyle().ItemSpacing.x;
    x += centred(ui::normal_style(14.0f), line.lap, x) + gap;
    x += centred(ui::TextStyle{ImGui::GetFontSize(), ui::current_theme().weak_text, ui::Face::Sans}, "|", x) + gap;
    x += centred(ui::coloured_style(14.0f, ui::tone_colour(line.validity.tone)), line.validity.text, x);
    // From the right edge leftwards.
    float r = right;
    if (line.against_best) {
        const ui::TextStyle s = ui::coloured_style(14.0f, ui::tone_colour(line.against_best->tone));
        r -= ui::text_size(line.against_best->text, s).x;
        centred(s, line.against_best->text, r);
        r -= gap;
    }
    r -= ui::snap_32(std::max(r - x, 0.0f) * 0.25f);
    r -= ui::text_size(line.time, time_style).x;
    centred(time_style, line.time, r);
    ImGui::Dummy(ImVec2(right - start.x, line_h));
}

void micro_sectors_body(const LapData& lap, std::span<const SharedLap> laps) {
    const MicroSectors m = micro_sectors(lap, laps);
    if (m.note) {
        ui::label(*m.note, ui::weak_style(14.0f));
        return;
    }
    if (!widgets::begin_grid("micro-sectors", 3, 12.0f, 5.0f, true)) return;
    widgets::grid_header_row({"", "TIME", "DELTA"});
    for (const MicroSectorRow& row : m.rows) {
        widgets::grid_cell();
        ui::label(row.caption, ui::weak_style(11.0f));
        widgets::show_body_text(row.time);
        widgets::grid_cell();
        ui::label(row.delta, ui::coloured_style(14.0f, ui::tone_colour(row.delta_tone)));
        widgets::end_grid_row();
    }
    widgets::end_grid();
}

void each_corner_body(const LapData& lap) {
    if (!widgets::begin_grid("each-corner", 4, 12.0f, 6.0f)) return;
    widgets::grid_header_row({"", "TYRE", "BRAKE", "PRESS"});
    for (const CornerRow& row : each_corner_rows(lap)) {
        widgets::grid_cell();
        ui::label(row.wheel, ui::TextStyle{ImGui::GetFontSize(), ui::look_accent(), ui::Face::Sans});
        for (const std::string& v : row.values) widgets::show_body_text(v);
        widgets::end_grid_row();
    }
    widgets::end_grid();
}

void sector_analysis_body(const LapData& lap) {
    if (!widgets::begin_grid("sectors", 2, 18.0f, 6.0f)) return;
    for (const OverviewRow& row : sector_rows(lap)) {
        const ui::TextStyle vs = ui::coloured_style(14.0f, ui::tone_colour(row.tone));
        widgets::grid_cell();
        ui::label(row.caption, ui::coloured_style(11.0f, ui::look_accent()));
        widgets::grid_cell();
        ui::label(row.value, vs);
        widgets::end_grid_row();
    }
    widgets::end_grid();
}

void driving_evaluation_body(const LapData& lap) {
    widgets::percent_meter("Smoothness", lap.throttle_smoothness);
    widgets::percent_meter("Steering", lap.steering_smoothness);
    widgets::percent_meter("Trail braking", lap.trail_braking_score);
    widgets::percent_meter("Grip usage", lap.grip_usage_percent);
}

}  // namespace

void overview_page(const LapData* lap, std::span<const SharedLap> laps, std::optional<std::int32_t> best_ms,
                   LapIndex picked, std::span<const CornerFigures> corners) {
    if (lap == nullptr) {
        widgets::panel("LAP OVERVIEW", [] { ui::label(k_no_lap_yet, ui::weak_style(14.0f)); });
        return;
    }
    const std::optional<std::string> note = overview_shown_note(*lap, picked);
    widgets::panel("LAP OVERVIEW", [&] {
        if (note) ui::label(*note, ui::coloured_style(11.0f, ui::look_warning()));
        lap_overview_body(*lap, best_ms);
    });
    ui::add_space(k_between_rows);
    widgets::panel_pair(
        "analysis-sectors", "SECTOR ANALYSIS", [&] { sector_analysis_body(*lap); }, "DRIVING EVALUATION",
        [&] { driving_evaluation_body(*lap); });
    ui::add_space(k_between_rows);
    widgets::panel_trio(
        "analysis-car", "EACH CORNER", [&] { each_corner_body(*lap); }, "MICRO-SECTORS",
        [&] { micro_sectors_body(*lap, laps); }, "EXTENDED STATS",
        [&] { rows_grid("extended-stats", extended_stats_rows(*lap, corners)); });
    ui::add_space(k_between_rows);
    widgets::panel_trio(
        "analysis-environment", "ENVIRONMENT", [&] { rows_grid("environment", environment_rows(*lap)); }, "INPUTS",
        [&] { rows_grid("inputs", inputs_rows(*lap)); }, "METADATA",
        [&] { rows_grid("metadata", metadata_rows(*lap)); });
}

}  // namespace korvane
