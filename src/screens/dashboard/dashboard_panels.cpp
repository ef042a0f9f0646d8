#include "screens/dashboard/dashboard_panels.h"

#include <imgui.h>

#include <algorithm>
#include <span>
#include <vector>

#include "screens/dashboard/columns.h"
#include "ui/area.h"
#include "ui/look.h"
#include "ui/text.h"
#include "widgets/grid.h"
#include "widgets/meters.h"
#include "widgets/readouts.h"

namespace korvane {
namespace {

constexpr float k_grid_column_gap = 14.0f;
constexpr float k_grid_row_gap = 8.0f;
constexpr float k_readout_gap = 22.0f;

ui::TextStyle value_style(Tone tone) {
    switch (tone) {
        case Tone::Text:
            return ui::normal_style(14.0f);
        case Tone::Weak:
            return ui::weak_style(14.0f);
        default:
            return ui::coloured_style(14.0f, ui::tone_colour(tone));
    }
}

void grid_line(const GridLine& line) {
    if (line.value.missing()) {
        widgets::grid_label_cell(line.caption, ui::weak_style(14.0f));
        widgets::missing_value_label();
        widgets::end_grid_row();
        return;
    }
    const ui::TextStyle vs = value_style(line.value.tone);
    widgets::grid_label_cell(line.caption, vs);
    widgets::grid_cell();
    ui::label(line.value.text, vs);
    widgets::end_grid_row();
}

void grid(const char* id, std::span<const GridLine> lines) {
    if (!widgets::begin_grid(id, 2, k_grid_column_gap, k_grid_row_gap)) return;
    for (const GridLine& line : lines) grid_line(line);
    widgets::end_grid();
}

void draw_meter(const MeterFigure& m) { widgets::meter(m.label, m.fraction, m.text, ui::tone_colour(m.tone)); }

void cockpit_readouts(const CockpitFigures& f) {
    bool first = true;
    for (const ReadoutFigure& r : f.readouts) {
        if (!first) ImGui::SameLine(0.0f, k_readout_gap);
        first = false;
        ImGui::BeginGroup();
        widgets::big_value_readout(r.value, ui::tone_colour(r.tone), r.caption);
        ImGui::EndGroup();
    }
}

void aids_settings_grid(const AidsFigures& f) { grid("aids-settings", f.settings); }

void conditions_air_grid(const ConditionsFigures& f) { grid("conditions-air", f.air); }

void conditions_wind_grid(const ConditionsFigures& f) { grid("conditions-wind", f.wind); }

// The width a grid of these lines needs: its widest caption, the gap, its widest value.
float grid_width(std::span<const GridLine> lines) {
    float caption = 0.0f;
    float value = 0.0f;
    for (const GridLine& line : lines) {
        caption = std::max(caption, ui::text_size(line.caption, ui::weak_style(11.0f)).x);
        value = std::max(value, ui::text_size(line.value.text, value_style(line.value.tone)).x);
    }
    return caption + k_grid_column_gap + value;
}

// As wide as one of n equal columns across the available width (see equal_columns).
float equal_column_width(int n) {
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    return (ImGui::GetContentRegionAvail().x - spacing * static_cast<float>(n - 1)) / static_cast<float>(n);
}

void wheels_off_row(const Shown& count) {
    const ui::TextStyle vs = value_style(count.tone);
    widgets::grid_label_cell("WHEELS OFF", vs);
    widgets::grid_cell();
    ui::label(count.text, vs, ui::Wrap::No);
    widgets::end_grid_row();
}

}  // namespace

void cockpit_body(const Reading& reading) {
    const CockpitFigures f = cockpit_figures(reading);
    cockpit_readouts(f);
    ui::add_space(14.0f);
    draw_meter(f.throttle);
    draw_meter(f.brake);
    widgets::balance_meter(f.steering.label, f.steering.fraction, f.steering.text, ui::tone_colour(f.steering.tone));
}

void session_body(const Reading& reading) { grid("session", session_figures(reading)); }

void lap_timing_body(const Reading& reading) { grid("the-lap", lap_figures(reading)); }

void aids_body(const Reading& reading) {
    const AidsFigures f = aids_figures(reading);
    equal_columns({[&] { aids_settings_grid(f); },
                   [&] {
                       for (const MeterFigure& m : f.meters) draw_meter(m);
                   }});
}

void conditions_body(const Reading& reading) {
    const ConditionsFigures f = conditions_figures(reading);
    const float half = equal_column_width(2);
    if (grid_width(f.air) <= half && grid_width(f.wind) <= half) {
        equal_columns({[&] { conditions_air_grid(f); }, [&] { conditions_wind_grid(f); }});
        return;
    }
    // Too narrow for two columns (a small window, large text): one grid, so the wind and
    // ride height are not cut off and the values still line up.
    std::vector<GridLine> lines(f.air.begin(), f.air.end());
    lines.insert(lines.end(), f.wind.begin(), f.wind.end());
    grid("conditions", lines);
}

void damage_body(const Reading& reading) {
    const DamageFigures f = damage_figures(reading);
    if (!f.reported) {
        widgets::missing_value_label();
        widgets::end_grid_row();
        ui::label(k_no_damage_note, ui::weak_style(11.0f));
        return;
    }
    for (const MeterFigure& m : f.meters) draw_meter(m);
    ui::add_space(4.0f);
    wheels_off_row(f.wheels_off);
}

}  // namespace korvane
