#include "widgets/rows.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "ui/anim.h"
#include "ui/area.h"
#include "widgets/panel.h"

namespace korvane::widgets::detail {

ImGuiID row_key(std::string_view key_word, std::string_view row_id) {
    // Seeded by the key word only, never by the ID stack: the same id is the same row anywhere.
    ImGuiID seed = ImHashStr(key_word.data(), key_word.size(), 0);
    return ImHashStr(row_id.data(), row_id.size(), seed);
}

RowScope::RowScope(std::string_view key_word, std::string_view row_id, int columns)
    : key_(row_key(key_word, row_id)), kept_(ui::kept_float(key_)), columns_(columns) {
    start_ = ImGui::GetCursorScreenPos();
    width_ = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
    bottom_ = start_.y;
    ImGui::PushID(static_cast<int>(key_));
}

void RowScope::column(int i, std::string_view title, const std::function<void()>& body) {
    float spacing = ImGui::GetStyle().ItemSpacing.x;
    float col_w = std::max((width_ - spacing * static_cast<float>(columns_ - 1)) / static_cast<float>(columns_), 1.0f);
    float left = start_.x + static_cast<float>(i) * (col_w + spacing);

    ImGuiWindow* w = ImGui::GetCurrentWindow();
    float saved_work = w->WorkRect.Max.x;
    float saved_content = w->ContentRegionRect.Max.x;
    w->WorkRect.Max.x = left + col_w;
    w->ContentRegionRect.Max.x = left + col_w;
    float opacity = ui::area_opacity();  // each column fades on its own

    ImGui::SetCursorScreenPos(ImVec2(left, start_.y));
    ImGui::PushID(i);
    ImGui::BeginGroup();
    float natural = 0.0f;
    panel(title, [&] {
        body();
        natural = ImGui::GetCurrentWindow()->DC.CursorMaxPos.y - current_panel_inner_top();
        if (kept_ - natural > 0.5f) ui::add_space(ui::snap_32(kept_ - natural));
    });
    ImGui::EndGroup();
    ImGui::PopID();
    bottom_ = std::max(bottom_, ImGui::GetItemRectMax().y);
    if (std::isfinite(natural)) tallest_ = std::max(tallest_, natural);

    ui::set_area_opacity(opacity);
    w->WorkRect.Max.x = saved_work;
    w->ContentRegionRect.Max.x = saved_content;
}

RowScope::~RowScope() {
    ImGui::PopID();
    ui::keep_float(key_, tallest_);
    ImGui::SetCursorScreenPos(start_);
    ImRect bb(start_, ImVec2(start_.x + width_, bottom_));
    ImGui::ItemSize(bb.GetSize(), 0.0f);
    ImGui::ItemAdd(bb, 0);
}

}  // namespace korvane::widgets::detail
