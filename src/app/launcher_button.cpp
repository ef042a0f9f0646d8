#include "app/launcher_button.h"

#include <imgui_internal.h>

#include "ui/anim.h"
#include "ui/controls.h"
#include "ui/motion.h"
#include "ui/look.h"
#include "ui/painter.h"
#include "ui/text.h"

namespace korvane {

SolidPress solid_button(const SolidButton& b, const std::function<ui::Rgba8(float hover)>& fill) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const ImRect bb(at, ImVec2(at.x + b.size.x, at.y + b.size.y));
    const ImGuiID id = ImGui::GetID(b.id.data(), b.id.data() + b.id.size());
    ImGui::ItemSize(b.size, 0.0f);
    SolidPress out;
    if (ImGui::ItemAdd(bb, id)) {
        ImGuiContext& g = *ImGui::GetCurrentContext();
        if (b.take_free_focus && g.NavId == 0) ImGui::SetFocusID(id, ImGui::GetCurrentWindow());
        bool held = false;
        out.pressed = ImGui::ButtonBehavior(bb, id, &out.hovered, &held);
        const bool focused = g.NavId == id && g.ActiveId == 0;
        if (focused && (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Space), false) ||
                        ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter), false) ||
                        ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_KeyPadEnter), false))) {
            out.pressed = true;
        }
    }
    ui::publish_control(b.published, bb.Min, bb.Max);

    const float h = ui::animate_bool(id, out.hovered, ui::hover_time());
    ui::Painter p;
    p.fill_rect({bb.Min, bb.Max}, fill(h));
    const ui::TextStyle caption{b.caption_px, ui::ink_on(fill(h)), ui::Face::Mono};
    const ImVec2 ts = ui::text_size(b.caption, caption);
    p.text(caption.face, caption.size, ImVec2(at.x + (b.size.x - ts.x) * 0.5f, at.y + (b.size.y - ts.y) * 0.5f),
           caption.colour, b.caption);
    if (out.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    return out;
}

}  // namespace korvane
