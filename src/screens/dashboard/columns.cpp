#include "screens/dashboard/columns.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <vector>

#include "ui/area.h"

namespace korvane {

namespace {

void columns_of(const std::vector<float>& widths, float spacing, std::span<const std::function<void()>> columns) {
    const ImVec2 start = ImGui::GetCursorScreenPos();
    const float width = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
    ImGuiWindow* w = ImGui::GetCurrentWindow();
    const float saved_work = w->WorkRect.Max.x;
    const float saved_content = w->ContentRegionRect.Max.x;
    const float opacity = ui::area_opacity();
    float bottom = start.y;
    float left = start.x;
    std::size_t i = 0;
    for (const auto& body : columns) {
        const float col_w = i < widths.size() ? widths[i] : 1.0f;
        w->WorkRect.Max.x = left + col_w;
        w->ContentRegionRect.Max.x = left + col_w;
        ImGui::SetCursorScreenPos(ImVec2(left, start.y));
        ImGui::PushID(static_cast<int>(i));
        ImGui::BeginGroup();
        body();
        ImGui::EndGroup();
        ImGui::PopID();
        bottom = std::max(bottom, ImGui::GetItemRectMax().y);
        // A fading panel in one column must not fade the next.
        ui::set_area_opacity(opacity);
        left += col_w + spacing;
        ++i;
    }
    w->WorkRect.Max.x = saved_work;
    w->ContentRegionRect.Max.x = saved_content;
    ImGui::SetCursorScreenPos(start);
    const ImRect bb(start, ImVec2(start.x + width, bottom));
    ImGui::ItemSize(bb.GetSize(), 0.0f);
    ImGui::ItemAdd(bb, 0);
}

}  // namespace

void equal_columns(std::initializer_list<std::function<void()>> columns) {
    equal_column_list(std::span(columns.begin(), columns.size()));
}

void equal_column_list(std::span<const std::function<void()>> columns) {
    if (columns.empty()) return;
    const float width = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const auto n = static_cast<float>(columns.size());
    const float col_w = std::max((width - spacing * (n - 1.0f)) / n, 1.0f);
    columns_of(std::vector<float>(columns.size(), col_w), spacing, columns);
}

void sized_columns(std::initializer_list<float> widths, float spacing,
                   std::initializer_list<std::function<void()>> columns) {
    if (columns.size() == 0) return;
    const float width = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
    std::vector<float> w(widths);
    w.resize(columns.size(), 0.0f);
    float fixed = spacing * static_cast<float>(w.size() - 1);
    std::size_t rest = 0;
    for (float x : w) {
        fixed += x;
        if (x <= 0.0f) ++rest;
    }
    const float share = rest > 0 ? std::max((width - fixed) / static_cast<float>(rest), 1.0f) : 0.0f;
    for (float& x : w) {
        if (x <= 0.0f) x = share;
    }
    columns_of(w, spacing, std::span(columns.begin(), columns.size()));
}

}  // namespace korvane
