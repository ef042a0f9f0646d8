#include "widgets/key_value.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "ui/area.h"
#include "ui/look.h"
#include "ui/painter.h"

namespace korvane::widgets {
namespace {

// Key and value centred on one line; a value too wide for what the key leaves wraps.
void key_and_value(std::string_view key, std::string_view value, const ui::TextStyle& vs) {
    ImVec2 pos = ImGui::GetCursorScreenPos();
    float avail = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
    ui::TextStyle ks = ui::weak_style(11.0f);
    ImVec2 ksz = ui::text_size(key, ks);
    float spacing = ImGui::GetStyle().ItemSpacing.x;
    float room = std::max(avail - ksz.x - spacing, 1.0f);
    ImVec2 vsz = ui::text_size(value, vs);
    float wrap = vsz.x > room ? room : 0.0f;
    if (wrap > 0.0f) vsz = ui::text_size(value, vs, wrap);
    float h = std::max(ksz.y, vsz.y);
    ui::paint_text(ImVec2(pos.x, pos.y + (h - ksz.y) * 0.5f), key, ks);
    ui::Painter().text(vs.face, vs.size, ImVec2(pos.x + avail - vsz.x, pos.y + (h - vsz.y) * 0.5f), vs.colour,
                       value, wrap);
    ImGui::ItemSize(ImVec2(avail, h), 0.0f);
    ImGui::ItemAdd(ImRect(pos, ImVec2(pos.x + avail, pos.y + h)), 0);
}

}  // namespace

void key_value_row(std::string_view key, StyledText value) { key_and_value(key, value.text, value.style); }

void section_with_contents(std::string_view key, std::string value, ui::Rgba8 colour) {
    key_and_value(key, value, ui::coloured_style(14.0f, colour));
}

std::string_view more_laps_word(float laps) { return laps >= 1.0f && laps < 1.5f ? "more lap" : "more laps"; }

void laps_left_caption(float laps, std::string_view runs_out) {
    ImGui::BeginGroup();
    ui::add_space(6.0f);
    ui::label(more_laps_word(laps), ui::normal_style(14.0f), ui::Wrap::No);
    std::string line(runs_out);
    line += " runs out first";
    ui::label(line, ui::weak_style(11.0f), ui::Wrap::No);
    ImGui::EndGroup();
}

}  // namespace korvane::widgets
