#include "widgets/link.h"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "ui/controls.h"

namespace korvane::widgets {

bool text_link(std::string_view text, const ui::TextStyle& style) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const ImVec2 size = ui::text_size(text, style);
    ui::paint_text(at, text, style);
    ImGui::PushID(text.data(), text.data() + text.size());
    const bool clicked = ImGui::InvisibleButton("##link", ImVec2(std::max(1.0f, size.x), std::max(1.0f, size.y)));
    ImGui::PopID();
    ui::publish_last_item(text);
    if (ImGui::IsItemHovered()) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    return clicked;
}

}  // namespace korvane::widgets
