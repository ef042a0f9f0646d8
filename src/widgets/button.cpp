#include "widgets/button.h"

#include <imgui.h>
#include <imgui_internal.h>

#include "ui/anim.h"
#include "ui/area.h"
#include "ui/look.h"
#include "ui/motion.h"
#include "ui/painter.h"
#include "ui/text.h"
#include "ui/controls.h"

namespace korvane::widgets {

std::size_t character_count(std::string_view utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) != 0x80) ++n;
    }
    return n;
}

float button_width(std::string_view caption) { return 8.2f * static_cast<float>(character_count(caption)) + 26.0f; }

bool button(std::string_view caption, bool secondary) {
    ImGuiID id = ui::next_auto_id();
    ImVec2 pos = ImGui::GetCursorScreenPos();
    ImVec2 size(button_width(caption), button_height);
    ImRect bb(pos, ImVec2(pos.x + size.x, pos.y + size.y));
    ImGui::ItemSize(size, 0.0f);
    if (!ImGui::ItemAdd(bb, id)) return false;
    ui::publish_control(caption, bb.Min, bb.Max);
    bool hovered = false;
    bool held = false;
    bool pressed = ImGui::ButtonBehavior(bb, id, &hovered, &held);

    float m = ui::animate_bool(id, hovered, ui::hover_time());
    ui::Rgba8 accent = ui::look_accent();
    ui::Rgba8 base = secondary ? ui::current_theme().widget_fill : accent;
    ui::Painter p;
    ui::Rect r{bb.Min, bb.Max};
    p.fill_rect(r, ui::mix_colour(base, ui::white, 0.28f * m));
    p.stroke_rect_inside(r, accent, 1.0f);

    ui::TextStyle style{13.0f, secondary && m < 0.5f ? accent : ui::black, ui::Face::Mono};
    ImVec2 ts = ui::text_size(caption, style);
    p.text(style.face, style.size, ImVec2(pos.x + (size.x - ts.x) * 0.5f, pos.y + (size.y - ts.y) * 0.5f),
           style.colour, caption);
    if (hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    return pressed;
}

}  // namespace korvane::widgets
