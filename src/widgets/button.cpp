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

ButtonLook standard_button_look(bool secondary) {
    const ui::Rgba8 accent = ui::look_accent();
    ButtonLook look;
    look.fill = secondary ? ui::current_theme().widget_fill : accent;
    look.edge = accent;
    look.caption = secondary ? accent : ui::ink_on(accent);
    return look;
}

bool button(std::string_view caption, bool secondary) {
    return button(caption, standard_button_look(secondary));
}

PressArea press_area(std::string_view caption, ImVec2 size, bool enabled) {
    PressArea area;
    area.id = ui::next_auto_id();
    area.min = ImGui::GetCursorScreenPos();
    area.max = ImVec2(area.min.x + size.x, area.min.y + size.y);
    const ImRect bb(area.min, area.max);
    ImGui::ItemSize(size, 0.0f);
    if (!ImGui::ItemAdd(bb, area.id)) return area;
    area.drawn = true;
    ui::publish_control(caption, bb.Min, bb.Max);
    bool held = false;
    if (enabled) area.pressed = ImGui::ButtonBehavior(bb, area.id, &area.hovered, &held);
    if (area.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    return area;
}

bool button(std::string_view caption, const ButtonLook& look) {
    const ImVec2 size(look.width > 0.0f ? look.width : button_width(caption), look.height);
    const PressArea area = press_area(caption, size, !look.disabled);
    if (!area.drawn) return false;
    const ImVec2 pos = area.min;
    const ImRect bb(area.min, area.max);
    const bool hovered = area.hovered;
    const bool pressed = area.pressed;

    const float m = ui::animate_bool(area.id, hovered, ui::hover_time());
    const float fade = look.disabled ? 0.4f : 1.0f;
    ui::Painter p;
    ui::Rect r{bb.Min, bb.Max};
    const ui::Rgba8 shown_fill = ui::mix_colour(look.fill, ui::white, 0.28f * m);
    // The look's corners reach the buttons as they reach the panels.
    const float rounding = ui::active_look().corner_radius;
    if (look.filled) {
        p.fill_rect(r, ui::faded(shown_fill, fade), rounding);
    } else if (m > 0.0f) {
        p.fill_rect(r, ui::faded(look.edge, 0.18f * m), rounding);
    }
    p.stroke_rect_inside(r, ui::faded(look.edge, fade), 1.0f, rounding);

    // A caption in the edge's colour takes the fill's ink once the hover has lightened the
    // fill; an inked caption follows the fill as the hover lightens it.
    const bool dark_fill = look.filled && look.caption == look.edge;
    const bool inked = look.filled && look.caption == ui::ink_on(look.fill);
    const ui::Rgba8 colour = (dark_fill && m >= 0.5f) || inked ? ui::ink_on(shown_fill) : look.caption;
    ui::TextStyle style{look.text_px, ui::faded(colour, fade), ui::Face::Mono};
    ImVec2 ts = ui::text_size(caption, style);
    p.text(style.face, style.size, ImVec2(pos.x + (size.x - ts.x) * 0.5f, pos.y + (size.y - ts.y) * 0.5f),
           style.colour, caption);
    return pressed;
}

}  // namespace korvane::widgets
