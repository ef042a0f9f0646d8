// The rows of the completion list under the code editor.

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/look.h"
#include "ui/painter.h"
#include "widgets/code/code_editor.h"

namespace korvane::widgets {

void completion_popup(std::span<const kvl::CompletionCandidate> candidates, std::size_t shown, std::size_t lit,
                      std::optional<std::size_t>& chosen) {
    ui::Painter painter;
    const float width = std::max({ImGui::GetContentRegionAvail().x, 280.0f, 460.0f});
    const float name_px = ui::scaled(14.0f);
    const float description_px = ui::scaled(11.0f);
    const ui::Rgba8 weak = ui::current_theme().weak_text;
    shown = std::min(shown, candidates.size());
    for (std::size_t i = 0; i < shown; ++i) {
        ImGui::PushID(static_cast<int>(i));
        const ImVec2 at = ImGui::GetCursorScreenPos();
        const bool clicked = ImGui::InvisibleButton("##row", ImVec2(width, 22.0f));
        const bool hovered = ImGui::IsItemHovered();
        ImGui::PopID();
        const ui::Rect row{at, ImVec2(at.x + width, at.y + 22.0f)};
        if (i == lit) {
            painter.fill_rect(row, ui::faded(ui::look_accent(), 0.22f));
        } else if (hovered) {
            painter.fill_rect(row, ui::faded(ui::look_accent(), 0.10f));
        }
        if (hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
        const kvl::CompletionCandidate& c = candidates[i];
        ImFont* mono = ui::font_for(ui::Face::Mono, name_px);
        const float name_h = mono->CalcTextSizeA(name_px, FLT_MAX, 0.0f, "M").y;
        painter.text(ui::Face::Mono, name_px, ImVec2(at.x + 6.0f, at.y + (22.0f - name_h) * 0.5f),
                     ui::emphasis_colour(), c.name);
        ImFont* sans = ui::font_for(ui::Face::Sans, description_px);
        const float description_h = sans->CalcTextSizeA(description_px, FLT_MAX, 0.0f, "M").y;
        painter.text(ui::Face::Sans, description_px, ImVec2(at.x + 130.0f, at.y + (22.0f - description_h) * 0.5f),
                     weak, c.description);
        ui::publish_last_item(c.name);
        if (clicked) chosen = i;
    }
    ImGui::Dummy(ImVec2(width, 2.0f));
    const float hint_px = ui::scaled(11.0f);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    constexpr std::string_view hint = "tab takes the lit one · esc closes";
    ImFont* mono = ui::font_for(ui::Face::Mono, hint_px);
    const ImVec2 size = mono->CalcTextSizeA(hint_px, FLT_MAX, 0.0f, hint.data(), hint.data() + hint.size());
    painter.text(ui::Face::Mono, hint_px, at, weak, hint);
    ImGui::Dummy(ImVec2(size.x, size.y));
}

}  // namespace korvane::widgets
