#include "screens/strategy/strategy_panels.h"

#include "ui/area.h"
#include "ui/text.h"
#include "widgets/grid.h"
#include "widgets/meters.h"
#include "widgets/readouts.h"

namespace korvane {
namespace {

constexpr float k_column_gap = 16.0f;
constexpr float k_row_gap = 8.0f;
constexpr float k_after_headline = 8.0f;
constexpr float k_after_pace_row = 3.0f;

ui::TextStyle value_style(const StrategyLine& line) {
    if (line.laps) return ui::coloured_style(14.0f, widgets::laps_colour(*line.laps));
    switch (line.value.tone) {
        case Tone::Weak: return ui::weak_style(14.0f);
        case Tone::Text: return ui::normal_style(14.0f);
        default: return ui::coloured_style(14.0f, ui::tone_colour(line.value.tone));
    }
}

}  // namespace

void strategy_grid(const char* id, std::span<const StrategyLine> lines) {
    if (!widgets::begin_grid(id, 2, k_column_gap, k_row_gap)) return;
    for (const StrategyLine& line : lines) {
        if (line.stat) {
            widgets::stat_readout(line.label, line.laps);
            continue;
        }
        const ui::TextStyle style = value_style(line);
        widgets::grid_label_cell(line.label, style);
        widgets::grid_cell();
        ui::label(line.value.text, style, ui::Wrap::No);
        widgets::end_grid_row();
    }
    widgets::end_grid();
}

void when_to_stop_body(const WhenToStop& w) {
    if (!w.winner) {
        ui::label(k_stop_note, ui::weak_style(14.0f));
        return;
    }
    widgets::stint_end_readout(w.winner->laps, w.winner->name);
    ui::add_space(k_after_headline);
    const ui::TextStyle small = ui::weak_style(11.0f);
    for (const std::string& line : w.others) ui::label(line, small);
    if (w.tyre_line) ui::label(*w.tyre_line, small);
}

void pace_history_body(const std::optional<std::vector<PaceRow>>& rows) {
    if (!rows) {
        ui::label(k_pace_note, ui::weak_style(14.0f));
        return;
    }
    for (const PaceRow& row : *rows) {
        widgets::pace_history_row(*row.lap, row.fraction, row.gap_s);
        ui::add_space(k_after_pace_row);
    }
}

void wear_body(const std::optional<WearMeters>& meters, std::string_view note) {
    if (!meters) {
        ui::label(note, ui::weak_style(14.0f));
        return;
    }
    for (const MeterFigure& m : *meters) widgets::meter(m.label, m.fraction, m.text, ui::tone_colour(m.tone));
}

}  // namespace korvane
