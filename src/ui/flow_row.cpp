#include "ui/flow_row.h"

#include <imgui.h>

namespace korvane::ui {

FlowRow::FlowRow() : right_(ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x) {}

bool FlowRow::item(float width) {
    const float gap = pending_space_ >= 0.0f ? pending_space_ : ImGui::GetStyle().ItemSpacing.x;
    pending_space_ = -1.0f;
    if (first_) {
        first_ = false;
        return false;
    }
    // The previous item of the row is ImGui's last item.
    if (ImGui::GetItemRectMax().x + gap + width > right_ + 0.5f) return false;
    ImGui::SameLine(0.0f, gap);
    return true;
}

}  // namespace korvane::ui
