#include <fmt/format.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <array>
#include <utility>

#include "circuit/track_map.h"
#include "screens/analysis/analysis_pages.h"
#include "screens/analysis/map_figures.h"
#include "screens/dashboard/columns.h"
#include "screens/telemetry/now_panels.h"
#include "ui/area.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/look.h"
#include "ui/text.h"
#include "widgets/grid.h"
#include "widgets/panel.h"

namespace korvane {

namespace {

constexpr std::array<std::pair<const char*, MapColour>, 6> k_colourings{{{"SPEED", MapColour::Speed},
                                                                          {"DELTA", MapColour::Delta},
                                                                          {"THROTTLE", MapColour::Throttle},
                                                                          {"BRAKE", MapColour::Brake},
                                                                          {"GRIP", MapColour::Grip},
                                                                          {"PLAIN", MapColour::Plain}}};

// Keeps a row going left to right while the next item fits, else starts a new line.
class WrappingRow {
public:
    void next(float width) {
        if (started_) {
            ImGui::SameLine();
            const float right = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x;
            if (ImGui::GetCursorScreenPos().x + width > right) ImGui::NewLine();
        }
        started_ = true;
    }

private:
    bool started_ = false;
};

float button_width_of(const char* caption) {
    return ImGui::CalcTextSize(caption).x + ImGui::GetStyle().FramePadding.x * 2.0f;
}

bool toggle_button(WrappingRow& row, const char* caption, bool selected) {
    row.next(button_width_of(caption));
    if (selected) ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
    const bool pressed = ImGui::Button(caption);
    if (selected) ImGui::PopStyleColor();
    ui::publish_last_item(caption);
    return pressed;
}

void row_separator(WrappingRow& row) {
    row.next(1.0f);
    ImGui::SeparatorEx(ImGuiSeparatorFlags_Vertical);
}

void colour_by_selector(MapColour& colour_by, MapLayers& layers, MapView& view) {
    ImGui::PushFont(ui::font_for(ui::Face::Sans, ui::scaled(11.0f)));
    WrappingRow row;
    const ui::TextStyle caption = ui::weak_style(11.0f);
    row.next(ui::text_size("COLOUR BY", caption).x);
    ImGui::AlignTextToFramePadding();
    ui::label("COLOUR BY", caption, ui::Wrap::No);
    for (const auto& [text, value] : k_colourings) {
        if (toggle_button(row, text, colour_by == value)) colour_by = value;
    }
    row_separator(row);
    const std::array<std::pair<const char*, bool*>, 4> switches{
        {{"CORNERS", &layers.corners}, {"SECTORS", &layers.sectors}, {"BRAKING", &layers.braking},
         {"REFERENCE", &layers.reference}}};
    for (const auto& [text, on] : switches) {
        if (toggle_button(row, text, *on)) *on = !*on;
    }
    if (view.moved()) {
        row_separator(row);
        const std::string zoom = fmt::format("×{:.1f}", view.zoom);
        const ui::TextStyle style = ui::coloured_style(11.0f, ui::look_accent());
        row.next(ui::text_size(zoom, style).x);
        ui::label(zoom, style, ui::Wrap::No);
        row.next(button_width_of("FIT"));
        if (ImGui::SmallButton("FIT")) circuit::fit_map(view);
        ui::publish_last_item("FIT");
    }
    ImGui::PopFont();
}

void caption_value_grid(const std::vector<CaptionValue>& rows) {
    if (!widgets::begin_grid("rows", 2, 16.0f, 7.0f)) return;
    for (const CaptionValue& row : rows) caption_value_cell(row.caption, row.value);
    widgets::end_grid();
}

void map_side_column(const MapInputs& in, std::optional<float> cursor) {
    widgets::panel("AT THE CURSOR", [&] {
        if (!cursor) {
            ui::label(k_hover_to_read, ui::weak_style(14.0f));
            return;
        }
        if (in.samples.empty()) return;
        ImGui::PushID("at cursor");
        caption_value_grid(at_the_cursor_rows(in, *cursor));
        ImGui::PopID();
    });
    ui::add_space(10.0f);
    widgets::panel("THE SHAPE OF THE LAP", [&] {
        ImGui::PushID("shape");
        caption_value_grid(lap_shape_rows(in));
        ImGui::PopID();
    });
}

}  // namespace

std::optional<float> track_map(const MapInputs& in, AnalysisChoice& choice, float height) {
    return circuit::paint_track_map(height, choice.map_view,
                                    track_map_input(in, choice.cursor, choice.colour_by, choice.map_layers));
}

void map_page(const MapInputs& in, AnalysisChoice& choice) {
    const float track_width = map_track_panel_width(ImGui::GetContentRegionAvail().x);
    sized_columns({track_width, 0.0f}, 10.0f,
                  {[&] {
                       widgets::panel("TRACK", [&] {
                           colour_by_selector(choice.colour_by, choice.map_layers, choice.map_view);
                           ui::add_space(8.0f);
                           const float h = map_height(ImGui::GetContentRegionAvail().y);
                           if (auto at = track_map(in, choice, h)) choice.cursor = at;
                           ui::add_space(6.0f);
                           ui::label(k_map_hint, ui::weak_style(11.0f));
                       });
                   },
                   [&] { map_side_column(in, choice.cursor); }});
}

}  // namespace korvane
