#include <imgui.h>

#include <string>
#include <vector>

#include "screens/analysis/analysis_pages.h"
#include "screens/analysis/corners_figures.h"
#include "screens/dashboard/columns.h"
#include "ui/area.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/look.h"
#include "ui/painter.h"
#include "ui/text.h"
#include "widgets/grid.h"
#include "widgets/meters.h"
#include "widgets/panel.h"

namespace korvane {

namespace {

// A corner's label that marks its apex as the screen's cursor when clicked.
void corner_selectable(const CornerFigures& corner, bool arrow, ui::Rgba8 colour, std::optional<float>& cursor) {
    const std::string text = corner_label(corner, arrow);
    const ui::TextStyle style = ui::coloured_style(14.0f, colour);
    const ImVec2 size = ui::text_size(text, style);
    const bool selected = cursor.has_value() && *cursor == corner.apex;
    ImGui::PushID(static_cast<int>(corner.number));
    if (ImGui::Selectable("##corner", selected, 0, size)) cursor = corner.apex;
    ImGui::PopID();
    ui::paint_text(ImGui::GetItemRectMin(), text, style);
    ui::publish_last_item(text);
}

void cell_text(const CornerCell& cell) {
    switch (cell.kind) {
        case CornerCell::Kind::Missing: widgets::missing_value_label(); break;
        case CornerCell::Kind::Body: widgets::show_body_text(cell.text); break;
        case CornerCell::Kind::Shaded:
            widgets::grid_cell();
            ui::label(cell.text, ui::coloured_style(14.0f, delta_shade_colour(cell.shade)), ui::Wrap::No);
            break;
    }
}

void lap_delta_summary(const LapComparison& cmp) {
    ui::label(lap_delta_caption(cmp), ui::weak_style(11.0f), ui::Wrap::No);
    ImGui::SameLine();
    const auto lap_shade = delta_shade(static_cast<float>(cmp.lap_delta_ms), k_ms_factor);
    ui::label(signed_seconds(cmp.lap_delta_ms),
              ui::strong_style(26.0f * ui::reading_factor(), delta_shade_colour(lap_shade)), ui::Wrap::No);
    ImGui::SameLine(0.0f, 20.0f);
    ui::label("TO THE FIRST CORNER", ui::weak_style(11.0f), ui::Wrap::No);
    ImGui::SameLine();
    const auto first_shade = delta_shade(static_cast<float>(cmp.to_first_corner_ms), k_ms_factor);
    ui::label(signed_seconds(cmp.to_first_corner_ms), ui::coloured_style(14.0f, delta_shade_colour(first_shade)),
              ui::Wrap::No);
}

void where_time_went_body(const LapComparison& cmp, float track_length, const std::optional<std::string>& against,
                          std::optional<float>& cursor) {
    const bool measured =
        std::any_of(cmp.corners.begin(), cmp.corners.end(), [](const CornerComparison& c) { return c.reference; });
    if (!measured) {
        ui::label(k_no_reference_corners, ui::weak_style(14.0f));
        return;
    }
    lap_delta_summary(cmp);
    if (against) ui::label(*against, ui::weak_style(11.0f));
    ui::add_space(10.0f);
    const std::vector<std::size_t> costly = costly_corners(cmp.corners);
    if (costly.empty()) {
        ui::label(nothing_costly_text(cmp), ui::weak_style(14.0f));
        return;
    }
    const std::int32_t top = cmp.corners[costly.front()].delta_ms;
    // One column for the names and one for the texts, so every bar starts at one x.
    float names = 0.0f, texts = 0.0f;
    for (std::size_t i : costly) {
        const CornerComparison& c = cmp.corners[i];
        names = std::max(names, ui::text_size(corner_label(c.ours, true), ui::normal_style(14.0f)).x);
        texts = std::max(texts, ui::text_size(costly_bar_text(c, track_length), ui::strong_style(11.0f, ui::look_warning())).x);
    }
    ImGui::PushID("costly");
    for (std::size_t i : costly) {
        const CornerComparison& c = cmp.corners[i];
        const float left = ImGui::GetCursorPosX();
        corner_selectable(c.ours, true, ui::current_theme().text, cursor);
        ImGui::SameLine(left + names + ImGui::GetStyle().ItemSpacing.x);
        widgets::fraction_bar(costly_bar_fraction(c.delta_ms, top), costly_bar_text(c, track_length),
                              ui::look_warning(), texts);
    }
    ImGui::PopID();
    ui::add_space(6.0f);
    ui::label(cmp.up_to ? k_costly_so_far_explained : k_costly_explained, ui::weak_style(11.0f));
}

void against_reference_rows(const LapComparison& cmp, float track_length, std::optional<float>& cursor) {
    if (!widgets::begin_grid("against reference", 9, 14.0f, 6.0f, true)) return;
    widgets::grid_header_row({"", "TIME", "ENTRY", "MIN", "EXIT", "BRAKING", "STOPPING", "ZONE", "TRAIL"});
    for (const CornerComparison& c : cmp.corners) {
        widgets::grid_cell();
        corner_selectable(c.ours, true, ui::look_accent(), cursor);
        for (const CornerCell& cell : against_reference_cells(c, track_length)) cell_text(cell);
        widgets::end_grid_row();
    }
    widgets::end_grid();
}

void through_each_rows(std::span<const CornerFigures> corners, std::span<const TrackSection> sections,
                       std::span<const TelemetryPoint> samples, std::optional<float>& cursor) {
    if (!widgets::begin_grid("through each", 8, 14.0f, 6.0f, true)) return;
    widgets::grid_header_row({"", "NAME", "ENTRY", "MIN", "EXIT", "PEAK G", "ANGLE", "THROTTLE"});
    for (std::size_t i = 0; i < corners.size() && i < k_through_each_rows; ++i) {
        widgets::grid_cell();
        corner_selectable(corners[i], false, ui::look_accent(), cursor);
        for (const CornerCell& cell : through_corner_cells(corners[i], sections, samples)) cell_text(cell);
        widgets::end_grid_row();
    }
    widgets::end_grid();
}

}  // namespace

void corners_page(const CornersView& view, const std::optional<std::string>& against, std::optional<float>& cursor) {
    if (view.corners.empty()) {
        widgets::panel("CORNERS ON THIS LAP", [] { ui::label(k_no_corners, ui::weak_style(14.0f)); });
        return;
    }
    widgets::panel("WHERE THE TIME WENT", [&] { where_time_went_body(view.comparison, view.track_length, against, cursor); });
    ui::add_space(12.0f);
    equal_columns({[&] {
                       widgets::panel("EVERY CORNER, AGAINST THE REFERENCE",
                                      [&] { against_reference_rows(view.comparison, view.track_length, cursor); });
                   },
                   [&] {
                       widgets::panel("WHAT THE CAR DID THROUGH EACH",
                                      [&] { through_each_rows(view.corners, view.sections, view.samples, cursor); });
                   }});
}

}  // namespace korvane
