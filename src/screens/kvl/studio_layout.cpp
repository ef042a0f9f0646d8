#include "screens/kvl/studio_layout.h"

#include <algorithm>

#include "ui/look.h"
#include "ui/text.h"
#include "widgets/button.h"

namespace korvane::kvl {

FlowRow::FlowRow() : right_(ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x) {}

void FlowRow::next(float width, float gap) {
    if (!first_) {
        ImGui::SameLine(0.0f, gap);
        if (ImGui::GetCursorScreenPos().x + width > right_ + 0.5f) ImGui::NewLine();
    }
    first_ = false;
}

void row_text(FlowRow& row, std::string_view text, float base, ui::Rgba8 colour) {
    const ui::TextStyle style = ui::coloured_style(base, colour);
    row.next(ui::text_size(text, style).x);
    ui::label(text, style, ui::Wrap::No);
}

void row_caption(FlowRow& row, std::string_view text, float base, ui::Rgba8 colour) {
    const ui::TextStyle style = ui::coloured_style(base, colour);
    const ImVec2 size = ui::text_size(text, style);
    const float height = std::max(size.y, widgets::button_height);
    row.next(size.x);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ui::paint_text(ImVec2(at.x, at.y + (height - size.y) * 0.5f), text, style);
    ImGui::Dummy(ImVec2(size.x, height));
}

void studio_heading(std::string_view text) { ui::label(text, ui::coloured_style(11.0f, ui::look_accent())); }

void studio_line(std::string_view text, ui::Rgba8 colour) { ui::label(text, ui::coloured_style(11.0f, colour)); }

}  // namespace korvane::kvl
