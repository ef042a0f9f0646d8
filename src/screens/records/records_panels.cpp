#include "screens/records/records_panels.h"

#include <imgui.h>

#include "screens/dashboard/columns.h"
#include "ui/area.h"
#include "ui/look.h"
#include "ui/text.h"
#include "widgets/grid.h"
#include "widgets/key_value.h"
#include "widgets/meters.h"
#include "widgets/panel.h"
#include "widgets/readouts.h"

namespace korvane {

namespace {

constexpr float k_between_rows = 12.0f;

ui::TextStyle big_time(ui::Rgba8 colour) {
    ui::TextStyle s = ui::strong_style(26.0f, colour);
    s.size *= ui::reading_factor();
    return s;
}

void cell(std::string_view text, const ui::TextStyle& style) {
    widgets::grid_cell();
    ui::label(text, style, ui::Wrap::No);
}

void measured_against_body(const std::optional<TrackRecord>& reference, const Fixed& fixed) {
    if (!reference) {
        ui::label("no reference for this car and track yet", ui::weak_style(14.0f));
        return;
    }
    const TrackRecord& r = *reference;
    ui::label(widgets::lap_time_text(r.time_ms), big_time(ui::emphasis_colour()));
    ui::add_space(6.0f);
    if (widgets::begin_grid("measured-against", 2, 16.0f, 7.0f)) {
        widgets::grid_row("WHERE FROM", r.source);
        widgets::grid_row("WHOSE", r.driver_name);
        widgets::grid_row("WHEN", r.date);
        widgets::grid_row("CAR", r.car_id);
        widgets::grid_row("TRACK", track_text(r.track_name, r.track_config));
        widgets::end_grid();
    }
    ui::add_space(8.0f);
    if (is_estimate_source(r.source)) ui::label(estimate_note(r, fixed), ui::weak_style(11.0f));
}

void today_body(const RecordsFrame& frame, const std::optional<TrackRecord>& reference) {
    const std::optional<std::int32_t> best = best_valid_lap(frame.laps);
    if (!best) {
        ui::label("no valid lap this session yet", ui::weak_style(14.0f));
        return;
    }
    ui::label(widgets::lap_time_text(*best), big_time(ui::look_accent()));
    ui::add_space(6.0f);
    const TodayFigures f = today_figures(frame.laps, *best, reference, frame.fixed.car_model);
    if (!widgets::begin_grid("today", 2, 16.0f, 7.0f)) return;
    widgets::grid_row("LAPS", f.laps);
    if (f.to_reference) {
        const ui::TextStyle value = ui::coloured_style(14.0f, ui::tone_colour(f.to_reference_tone));
        widgets::grid_label_cell("TO THE REFERENCE", value);
        cell(*f.to_reference, value);
        widgets::end_grid_row();
    }
    widgets::grid_row("CAR CLASS", f.car_class);
    widgets::end_grid();
}

void already_shown_body(const std::vector<LapTimes>& laps) {
    const std::vector<ShownFigure> figures = shown_figures(laps);
    if (figures.empty()) {
        ui::label("two clean laps and this can answer", ui::weak_style(14.0f));
        return;
    }
    for (const ShownFigure& f : figures) widgets::section_with_contents(f.heading, f.value, ui::tone_colour(f.tone));
}

}  // namespace

void here_and_now_row(const RecordsFrame& frame, const std::optional<TrackRecord>& reference) {
    equal_columns({[&] { widgets::panel("WHAT YOU ARE MEASURED AGAINST", [&] { measured_against_body(reference, frame.fixed); }); },
                   [&] {
                       widgets::panel("TODAY", [&] { today_body(frame, reference); });
                       ui::add_space(k_between_rows);
                       widgets::panel("WHAT YOU HAVE ALREADY SHOWN", [&] { already_shown_body(frame.laps); });
                   }});
}

void laps_against_reference_panel(const std::vector<LapTimes>& laps, const std::optional<TrackRecord>& reference) {
    widgets::panel("THIS SESSION'S LAPS AGAINST THE REFERENCE", [&] {
        const std::vector<LapBar> bars = lap_bars(laps, reference ? reference->time_ms : 0);
        if (bars.empty()) {
            ui::label("no finished lap yet", ui::weak_style(14.0f));
            return;
        }
        for (const LapBar& bar : bars) {
            // Mono, so the right-aligned numbers line up.
            ui::TextStyle number = ui::weak_style(11.0f);
            number.face = ui::Face::Mono;
            ui::label(bar.number, number, ui::Wrap::No);
            ImGui::SameLine();
            widgets::fraction_bar(bar.fraction, bar.text, ui::tone_colour(bar.tone));
        }
    });
}

void every_record_kept_panel(const RecordsStore& store) {
    widgets::panel("EVERY RECORD KEPT", [&] {
        bool header = false;
        widgets::records_table(store.records, [&](const TrackRecord& r) {
            if (!header) {
                widgets::grid_header_row({"CAR", "TRACK", "TIME", "WHEN", "WHERE FROM"});
                header = true;
            }
            cell(r.car_id, ui::coloured_style(14.0f, ui::look_accent()));
            cell(track_text(r.track_name, r.track_config), ui::normal_style(14.0f));
            cell(widgets::lap_time_text(r.time_ms), ui::strong_style(14.0f, ui::look_text()));
            cell(r.date, ui::normal_style(14.0f));
            widgets::grid_label_cell(r.source, ui::normal_style(14.0f));  // on the row's baseline
        });
    });
}

}  // namespace korvane
