#include "screens/engineer/engineer_panels.h"

#include <imgui.h>

#include <fmt/format.h>

#include "screens/dashboard/columns.h"
#include "screens/look_colours.h"
#include "screens/telemetry/now_panels.h"
#include "ui/area.h"
#include "ui/look.h"
#include "ui/text.h"
#include "ui/tone.h"
#include "widgets/advice_list.h"
#include "widgets/grid.h"
#include "widgets/meters.h"
#include "widgets/panel.h"

namespace korvane {
namespace {


ui::TextStyle tone_style(Tone tone, float size = 14.0f) {
    return tone == Tone::Weak ? ui::weak_style(size) : ui::coloured_style(size, ui::tone_colour(tone));
}

// Nothing on this screen pulses.
ui::Rgba8 steady_colour(const Band& band) { return temperature_colour(band.value, band.window, band.tolerance, false); }

void wheel_name_cell(std::size_t wheel) {
    widgets::grid_cell();
    ui::label(k_wheel_names[wheel], ui::coloured_style(14.0f, ui::look_accent()), ui::Wrap::No);
}

void now_cell(const NowCell& cell) { now_value_cell(cell, BandPulse::Off); }

template <std::size_t N>
void count_grid(const char* id, const std::array<CountLine, N>& lines, float across, float down) {
    if (!widgets::begin_grid(id, 2, across, down)) return;
    for (const CountLine& line : lines) widgets::grid_row(line.label, line.text);
    widgets::end_grid();
}

}  // namespace

void figure_cell(const Shown& cell) {
    if (cell.missing()) {
        widgets::missing_value_label();
        return;
    }
    widgets::grid_cell();
    ui::label(cell.text, tone_style(cell.tone), ui::Wrap::No);
}

void figure_line(const GridLine& line) {
    widgets::grid_label_cell(line.caption, tone_style(line.value.tone));
    figure_cell(line.value);
    widgets::end_grid_row();
}

void missing_data_text(std::string_view text) { ui::label(text, ui::weak_style(14.0f)); }

// LIVE FEED ------------------------------------------------------------------------------

void live_advice_body(std::span<const Advice> advice) { widgets::advice_list(advice, false, k_nothing_to_say); }

void driving_style_body(const LapRecord* last) {
    if (last == nullptr) {
        missing_data_text(k_no_style_yet);
        return;
    }
    const DrivingStyle style = driving_style(*last);
    for (const StyleMeter& m : style.meters) widgets::meter(m.label, m.fraction, m.text, ui::look_accent());
    ui::add_space(4.0f);
    count_grid("driving-style-counts", style.counts, 14.0f, 6.0f);
}

void tyres_now_body(const Reading& r, const AppConfig& config) {
    if (!widgets::begin_grid("tyres-now", 5, 16.0f, 7.0f)) return;
    widgets::grid_header_row(k_tyres_now_headings);
    const auto rows = tyres_now_rows(r, config.temp_unit, config.pressure_unit);
    for (std::size_t w = 0; w < 4; ++w) {
        wheel_name_cell(w);
        for (const NowCell& cell : rows[w]) now_cell(cell);
        widgets::end_grid_row();
    }
    widgets::end_grid();
}

void brakes_now_body(const Reading& r, const CornerLimits& limits, TempUnit unit) {
    for (const BrakeMeter& m : brakes_now_meters(r, limits, unit)) {
        widgets::meter(m.label, m.fraction, m.text, steady_colour(m.band));
    }
}

void stint_so_far_body(std::span<const SharedLap> laps) {
    if (laps.empty()) {
        missing_data_text(k_no_stint_yet);
        return;
    }
    const StintFigures s = stint_figures(laps);
    equal_columns({[&] { count_grid("stint-times", stint_times_lines(s), 16.0f, 7.0f); },
                   [&] { count_grid("stint-counts", stint_counts_lines(s), 16.0f, 7.0f); },
                   [&] { count_grid("stint-fuel", stint_fuel_lines(s), 16.0f, 7.0f); }});
}

// POST-STINT -----------------------------------------------------------------------------

void what_to_fix_body(std::span<const SharedLap> laps, std::span<const Advice> debrief) {
    if (laps.empty()) {
        missing_data_text(k_no_lap_ended);
        return;
    }
    widgets::advice_list(debrief, true, "the lap was clean — nothing about it is worth changing");
}

void where_to_find_the_time_body(const TimeToFind& time) {
    switch (time.state) {
        case TimeToFind::State::NoLap: missing_data_text(k_no_lap_ended); return;
        case TimeToFind::State::NoReference: missing_data_text(k_one_lap_no_comparison); return;
        case TimeToFind::State::Compared: break;
    }
    if (time.findings.empty()) {
        missing_data_text(time.nothing_found);
        return;
    }
    ui::label(time.header, ui::weak_style(11.0f));
    ui::add_space(6.0f);
    const float left = ImGui::GetCursorPosX();
    for (const TimeFinding& f : time.findings) {
        ui::label(f.label, ui::strong_style(14.0f, ui::current_theme().text), ui::Wrap::No);
        ImGui::SameLine();
        ui::label(fmt::format("{:.2f} s", f.time_lost_ms / 1000.0), ui::strong_style(14.0f, ui::look_warning()),
                  ui::Wrap::No);
        ImGui::SetCursorPosX(left + 14.0f);
        ui::label(f.headline, ui::coloured_style(14.0f, ui::look_accent()));
        for (const std::string& line : f.details) {
            ImGui::SetCursorPosX(left + 28.0f);
            ui::label(line, ui::weak_style(11.0f));
        }
        ImGui::SetCursorPosX(left);
        ui::add_space(8.0f);
    }
}

void where_it_got_worst_body(bool has_lap, std::span<const HeatFinding> findings) {
    if (!has_lap) {
        missing_data_text(k_no_lap_ended);
        return;
    }
    if (findings.empty()) {
        missing_data_text(k_nothing_outside);
        return;
    }
    const float left = ImGui::GetCursorPosX();
    for (const HeatFinding& f : findings) {
        ui::label(f.headline, ui::strong_style(14.0f, ui::current_theme().text), ui::Wrap::No);
        ImGui::SameLine(0.0f, 6.0f);
        ui::label(f.where, ui::coloured_style(14.0f, ui::look_accent()));
        ImGui::SetCursorPosX(left + 14.0f);
        ui::label(f.over, ui::weak_style(11.0f));
        ImGui::SetCursorPosX(left);
        ui::add_space(6.0f);
    }
}

void lap_that_ended_body(std::span<const SharedLap> laps, std::span<const CornerMeasure> last_corners) {
    if (laps.empty()) {
        missing_data_text(k_no_lap_ended);
        return;
    }
    if (!widgets::begin_grid("lap-that-ended", 2, 18.0f, 7.0f)) return;
    for (const GridLine& line : lap_that_ended_lines(*laps.back(), last_corners)) figure_line(line);
    widgets::end_grid();
}

void attribution_header(const Attribution& finding) {
    // The verdict words start in one column: after the longest symptom name padded to 15.
    const ui::TextStyle name_style = ui::normal_style(14.0f);
    const float column = ui::text_size(fmt::format("{:<15}", "over-rotation"), name_style).x;
    const float left = ImGui::GetCursorPosX();
    ui::label(finding.symptom, name_style, ui::Wrap::No);
    ImGui::SameLine();
    ImGui::SetCursorPosX(left + column);
    const Tone tone = verdict_tone(finding.verdict);
    const ui::Rgba8 colour = tone == Tone::Weak ? ui::current_theme().weak_text : ui::tone_colour(tone);
    ui::label(verdict_word(finding.verdict), ui::strong_style(14.0f, colour), ui::Wrap::No);
}

void car_or_driving_body(std::span<const SharedLap> laps, std::span<const Attribution> findings) {
    if (laps.empty()) {
        missing_data_text(no_laps_to_attribute());
        return;
    }
    if (findings.empty()) {
        missing_data_text(k_nothing_to_attribute);
        return;
    }
    for (const Attribution& f : findings) {
        attribution_header(f);
        ui::label(f.sentence, ui::weak_style(11.0f));
        ui::add_space(8.0f);
    }
}

void stint_change_body(std::span<const SharedLap> laps, const AppConfig& config) {
    if (laps.empty()) {
        missing_data_text(k_no_lap_ended);
        return;
    }
    if (laps.size() == 1) {
        missing_data_text(k_one_lap_no_direction);
        return;
    }
    if (!widgets::begin_grid("stint-change", 4, 18.0f, 7.0f)) return;
    widgets::grid_header_row({"", "LAP 1", "LAST LAP", "CHANGE"});
    for (const StintChangeRow& row : stint_change_rows(*laps.front(), *laps.back(), config.temp_unit, config.pressure_unit)) {
        const ui::TextStyle value = ui::normal_style(14.0f);
        widgets::grid_label_cell(row.label, value);
        widgets::grid_cell();
        ui::label(row.first, value, ui::Wrap::No);
        widgets::grid_cell();
        ui::label(row.last, value, ui::Wrap::No);
        figure_cell(row.change);
        widgets::end_grid_row();
    }
    widgets::end_grid();
}

void lap_by_lap_body(std::span<const SharedLap> laps) {
    if (laps.empty()) {
        missing_data_text(k_no_lap_ended);
        return;
    }
    if (!widgets::begin_grid("lap-by-lap", 9, 18.0f, 7.0f, true)) return;
    widgets::grid_header_row(k_lap_table_headings);
    for (const auto& row : lap_table_rows(laps)) {
        for (const Shown& cell : row) figure_cell(cell);
        widgets::end_grid_row();
    }
    widgets::end_grid();
}

// PRESSURES ------------------------------------------------------------------------------

void cold_pressure_target_body(const PressureFigures& p) {
    if (widgets::begin_grid("cold-pressure", 2, 18.0f, 6.0f)) {
        for (const GridLine& line : cold_target_lines(p)) figure_line(line);
        widgets::end_grid();
    }
    ui::add_space(10.0f);
    ui::label(k_cold_pressure_note, ui::weak_style(11.0f));
}

void now_per_corner_body(const Reading& r, const PressureFigures& p, const CornerLimits& limits) {
    if (widgets::begin_grid("per-corner", 5, 16.0f, 7.0f, true)) {
        widgets::grid_header_row(k_per_corner_headings);
        const auto rows = per_corner_rows(r, p, limits);
        for (std::size_t w = 0; w < 4; ++w) {
            wheel_name_cell(w);
            figure_cell(rows[w].hot);
            figure_cell(rows[w].off_target);
            now_cell(rows[w].tyre);
            figure_cell(rows[w].tread_delta);
            widgets::end_grid_row();
        }
        widgets::end_grid();
    }
    ui::add_space(12.0f);
    for (const PressureMeter& m : per_corner_meters(r, p)) {
        widgets::meter(m.label, m.fraction, m.text, ui::tone_colour(m.tone));
    }
}

}  // namespace korvane
