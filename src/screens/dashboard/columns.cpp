#include "screens/dashboard/columns.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "ui/area.h"

namespace korvane {

void equal_columns(std::initializer_list<std::function<void()>> columns) {
    if (columns.size() == 0) return;
    const ImVec2 start = ImGui::GetCursorScreenPos();
    const float width = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const auto n = static_cast<float>(columns.size());
    const float col_w = std::max((width - spacing * (n - 1.0f)) / n, 1.0f);

    ImGuiWindow* w = ImGui::GetCurrentWindow();
    const float saved_work = w->WorkRect.Max.x;
    const float saved_content = w->ContentRegionRect.Max.x;
    const float opacity = ui::area_opacity();
    float bottom = start.y;
    int i = 0;
    for (const auto& body : columns) {
        const float left = start.x + static_cast<float>(i) * (col_w + spacing);
        w->WorkRect.Max.x = left + col_w;
        w->ContentRegionRect.Max.x = left + col_w;
        ImGui::SetCursorScreenPos(ImVec2(left, start.y));
        ImGui::PushID(i);
        ImGui::BeginGroup();
        body();
        ImGui::EndGroup();
        ImGui::PopID();
        bottom = std::max(bottom, ImGui::GetItemRectMax().y);
        // A fading panel in one column must not fade the next.
        ui::set_area_opacity(opacity);
        ++i;
    }
    w->WorkRect.Max.x = saved_work;
    w->ContentRegionRect.Max.x = saved_content;
    ImGui::SetCursorScreenPos(start);
    const ImRect bb(start, ImVec2(start.x + width, bottom));
    ImGui::ItemSize(bb.GetSize(), 0.0f);
    ImGui::ItemAdd(bb, 0);
}

}  // namespace korvane
