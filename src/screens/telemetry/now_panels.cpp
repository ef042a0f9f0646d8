#include "screens/telemetry/now_panels.h"

#include <span>

#include "screens/look_colours.h"
#include "screens/telemetry/now_figures.h"
#include "ui/look.h"
#include "ui/text.h"
#include "widgets/grid.h"

namespace korvane {
namespace {

constexpr float k_column_gap = 16.0f;
constexpr float k_row_gap = 6.0f;

ui::TextStyle value_style(const NowCell& cell, BandPulse pulse = BandPulse::On) {
    if (cell.missing) return ui::weak_style(14.0f);
    if (cell.band) {
        const Band& b = *cell.band;
        return ui::coloured_style(14.0f, temperature_colour(b.value, b.window, b.tolerance, pulse == BandPulse::On));
    }
    return ui::normal_style(14.0f);
}

void caption_line(const CaptionCell& line) {
    widgets::grid_label_cell(line.caption, value_style(line.value));
    now_value_cell(line.value);
    widgets::end_grid_row();
}

void caption_grid(const char* id, std::span<const CaptionCell> lines) {
    if (!widgets::begin_grid(id, 2, k_column_gap, k_row_gap)) return;
    for (const CaptionCell& line : lines) caption_line(line);
    widgets::end_grid();
}

template <std::size_t N>
void wheel_grid(const char* id, std::span<const std::string_view> headings,
                const std::array<std::array<NowCell, N>, 4>& rows) {
    if (!widgets::begin_grid(id, static_cast<int>(headings.size()), k_column_gap, k_row_gap, true)) return;
    widgets::grid_header_row(headings);
    for (std::size_t w = 0; w < 4; ++w) {
        widgets::grid_cell();
        ui::label(k_wheel_names[w], ui::coloured_style(14.0f, ui::look_accent()), ui::Wrap::No);
        for (const NowCell& cell : rows[w]) now_value_cell(cell);
        widgets::end_grid_row();
    }
    widgets::end_grid();
}

}  // namespace

void now_value_cell(const NowCell& cell, BandPulse pulse) {
    if (cell.missing) {
        widgets::missing_value_label();
        return;
    }
    widgets::grid_cell();
    ui::label(cell.text, value_style(cell, pulse), ui::Wrap::No);
}

void caption_value_cell(std::string_view caption, std::string value) {
    const ui::TextStyle vs = ui::normal_style(14.0f);
    widgets::grid_label_cell(caption, vs);
    widgets::grid_cell();
    ui::label(value, vs, ui::Wrap::No);
    widgets::end_grid_row();
}

void now_tyres_body(const Reading& r, const TemperatureWindows& w) {
    wheel_grid("now-tyres", k_tyres_headings, now_tyres_rows(r, w));
}

void now_brakes_body(const Reading& r, const TemperatureWindows& w) {
    wheel_grid("now-brakes", k_brakes_headings, now_brakes_rows(r, w));
}

void now_grip_body(const Reading& r) { wheel_grid("now-grip", k_grip_headings, now_grip_rows(r)); }

void now_chassis_body(const Reading& r) { caption_grid("now-chassis", now_chassis_lines(r)); }

void now_electronics_body(const Reading& r) { caption_grid("now-electronics", now_electronics_lines(r)); }

void now_lap_body(const Session& s) {
    if (!widgets::begin_grid("now-lap", 2, k_column_gap, k_row_gap)) return;
    for (CaptionCell& line : now_lap_lines(s)) caption_value_cell(line.caption, std::move(line.value.text));
    widgets::end_grid();
}

void now_conditions_body(const Reading& r) { caption_grid("now-conditions", now_conditions_lines(r)); }

}  // namespace korvane
