#include "widgets/tabs.h"

#include <algorithm>
#include <vector>

#include <imgui.h>
#include <imgui_internal.h>

#include "ui/anim.h"
#include "ui/area.h"
#include "ui/look.h"
#include "ui/motion.h"
#include "ui/painter.h"
#include "ui/text.h"
#include "ui/controls.h"

namespace korvane {

namespace {

struct TabPlace {
    float centre;
    float width;
};

struct TabResult {
    bool clicked;
    bool hovered;
    ui::Rect rect;
};

// One text tab at the cursor, drawn by hand; `lit` is whether it counts as current.
TabResult text_tab(const char* id, std::string_view text, float size, float extra, float height,
                   bool lit, ui::Rgba8 label, ui::Rgba8 accent) {
    const ui::TextStyle style{size, label, ui::Face::Mono};
    const ImVec2 ts = ui::text_size(text, style);
    const ImVec2 pos = ImGui::GetCursorScreenPos();
    const bool clicked = ImGui::InvisibleButton(id, ImVec2(ts.x + extra, height));
    ui::publish_last_item(text);
    const bool hovered = ImGui::IsItemHovered();
    const float m = ui::animate_bool(ImGui::GetItemID(), hovered || lit, ui::hover_time());
    const ui::Rect r{pos, ImVec2(pos.x + ts.x + extra, pos.y + height)};
    ui::Painter().text(ui::Face::Mono, size,
                       ImVec2(pos.x + (r.width() - ts.x) * 0.5f, pos.y + (height - ts.y) * 0.5f),
                       ui::mix_colour(label, accent, m), text);
    if (hovered) {
        ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    }
    return {clicked, hovered, r};
}

bool near_rect(const ui::Rect& r, ImVec2 p, float margin) {
    return p.x >= r.min.x - margin && p.x <= r.max.x + margin && p.y >= r.min.y - margin &&
           p.y <= r.max.y + margin;
}

// The hover menu under the menu tab; answers the entry clicked and whether the
// pointer is over or near it.
std::optional<std::size_t> draw_module_menu(ImGuiID row, const ui::Rect& tab,
                                            std::span<const ModuleTabEntry> entries,
                                            bool& pointer_near) {
    const ui::Rgba8 accent = ui::look_accent();
    ImGui::SetNextWindowPos(ImVec2(tab.min.x, tab.max.y + 2.0f));
    ImGui::SetNextWindowSizeConstraints(ImVec2(460.0f, 0.0f), ImVec2(FLT_MAX, FLT_MAX));
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ui::to_imvec4(ui::look_background()));
    ImGui::PushStyleColor(ImGuiCol_Border, ui::to_imvec4(accent));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 1.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(10.0f, 8.0f));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    std::optional<std::size_t> picked;
    ImGui::PushID(static_cast<int>(row));
    if (ImGui::Begin("##module_menu", nullptr, flags)) {
        picked = module_tabs_menu(entries);
        const ImGuiWindow* w = ImGui::GetCurrentWindow();
        const ui::Rect area{w->Pos, ImVec2(w->Pos.x + w->Size.x, w->Pos.y + w->Size.y)};
        pointer_near = ImGui::IsWindowHovered() || near_rect(area, ImGui::GetIO().MousePos, 6.0f);
    }
    ImGui::End();
    ImGui::PopID();
    ImGui::PopStyleVar(3);
    ImGui::PopStyleColor(2);
    return picked;
}

}  // namespace

void screen_tabs(const ScreenTabsInput& in) {
    const ImGuiID row = ImGui::GetID("##screen_tabs");
    const ImGuiID menu_open_key = ImHashStr("menu_open", 0, row);
    const ImGuiID menu_pinned_key = ImHashStr("menu_pinned", 0, row);
    const ImGuiID line_x_key = ImHashStr("underline_x", 0, row);
    const ImGuiID line_w_key = ImHashStr("underline_w", 0, row);
    const unsigned n = static_cast<unsigned>(in.titles.size());
    constexpr float k_height = 30.0f;

    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0.0f, ImGui::GetStyle().ItemSpacing.y));
    ImGui::Dummy(ImVec2(4.0f, k_height));
    const float row_top = ImGui::GetItemRectMin().y;
    std::vector<TabPlace> places;
    places.reserve(n + 1);
    for (unsigned i = 0; i < n; ++i) {
        ImGui::SameLine();
        ImGui::PushID(static_cast<int>(i));
        const auto tab = text_tab("##tab", in.titles[i], in.font_size, in.extra_width, k_height,
                                  i == in.current, in.label_colour, in.accent);
        ImGui::PopID();
        if (tab.clicked && in.chosen) {
            *in.chosen = i;
        }
        places.push_back({(tab.rect.min.x + tab.rect.max.x) * 0.5f, tab.rect.width()});
    }
    bool menu_drawn = false;
    if (in.menu_label) {
        ImGui::SameLine();
        const auto tab = text_tab("##module_tab", *in.menu_label, in.font_size, in.extra_width,
                                  k_height, in.current >= n, in.label_colour, in.accent);
        menu_drawn = true;
        // Hovering opens the menu for as long as the pointer stays near; a click keeps it open
        // until an entry is picked, the tab is clicked again or a click lands elsewhere.
        bool pinned = ui::kept_bool(menu_pinned_key);
        if (tab.clicked) pinned = !pinned;
        bool open = tab.hovered || tab.clicked || pinned;
        if (open || ui::kept_bool(menu_open_key)) {
            bool pointer_near = false;
            const auto picked = draw_module_menu(row, tab.rect, in.entries, pointer_near);
            const bool near_tab = near_rect(tab.rect, ImGui::GetIO().MousePos, 6.0f);
            if (pinned && !pointer_near && !near_tab && ImGui::IsMouseClicked(ImGuiMouseButton_Left)) pinned = false;
            open = pinned || tab.hovered || tab.clicked || pointer_near || near_tab;
            if (picked) {
                open = false;
                pinned = false;
                if (in.chosen) {
                    *in.chosen = n + static_cast<unsigned>(*picked);
                }
            }
        }
        ui::keep_bool(menu_open_key, open);
        ui::keep_bool(menu_pinned_key, pinned);
        places.push_back({(tab.rect.min.x + tab.rect.max.x) * 0.5f, tab.rect.width()});
    }
    ImGui::PopStyleVar();

    std::optional<std::size_t> j;
    if (in.current < n) {
        j = in.current;
    } else if (menu_drawn) {
        j = n;
    }
    if (j && *j < places.size()) {
        const float x = ui::animate_value(line_x_key, places[*j].centre, ui::hover_time());
        const float w = ui::animate_value(line_w_key, places[*j].width, ui::hover_time());
        const float b = row_top + k_height;
        ui::Painter().line(ImVec2(x - w * 0.5f + 6.0f, b - 1.0f), ImVec2(x + w * 0.5f - 6.0f, b - 1.0f),
                           in.accent, 2.0f);
    }
}

std::optional<std::size_t> module_tabs_menu(std::span<const ModuleTabEntry> entries) {
    const ui::Rgba8 accent = ui::look_accent();
    const ui::Rgba8 weak = ui::current_theme().weak_text;
    ui::label("TABS THAT CAME FROM MODULES", {ui::scaled(11.0f), accent, ui::Face::Mono}, ui::Wrap::No);
    ui::add_space(6.0f);
    std::optional<std::size_t> picked;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        const float w = std::max(ImGui::GetContentRegionAvail().x, 300.0f);
        const ui::TextStyle title{ui::scaled(14.0f), ui::emphasis_colour(), ui::Face::Mono};
        const ui::TextStyle name{ui::scaled(11.0f), weak, ui::Face::Mono};
        const ui::TextStyle summary{ui::scaled(11.0f), weak, ui::Face::Sans};
        const ImVec2 th = ui::text_size(e.title, title);
        const ImVec2 sh = ui::text_size(e.module_summary, summary, w - 12.0f);
        const ImVec2 nh = ui::text_size(e.module_name, name);
        const ImVec2 pos = ImGui::GetCursorScreenPos();
        ImGui::PushID(static_cast<int>(i));
        const bool clicked = ImGui::InvisibleButton("##entry", ImVec2(w, th.y + sh.y + 14.0f));
        ui::publish_last_item(e.title);
        ImGui::PopID();
        ui::Painter p;
        if (ImGui::IsItemHovered()) {
            p.fill_rect({pos, ImVec2(pos.x + w, pos.y + th.y + sh.y + 14.0f)}, ui::faded(accent, 0.14f));
            ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
        }
        p.text(title.face, title.size, ImVec2(pos.x + 6.0f, pos.y + 4.0f), title.colour, e.title);
        p.text(name.face, name.size, ImVec2(pos.x + w - 6.0f - nh.x, pos.y + 6.0f), name.colour,
               e.module_name);
        p.text(summary.face, summary.size, ImVec2(pos.x + 6.0f, pos.y + 4.0f + th.y + 3.0f),
               summary.colour, e.module_summary, w - 12.0f);
        if (clicked) {
            picked = i;
        }
    }
    return picked;
}

unsigned sub_tab_bar(std::span<const std::string> names, unsigned current) {
    const float size = ui::scaled(11.0f) + 1.0f;
    const ui::Rgba8 label = ui::current_theme().weak_text;
    const ui::Rgba8 accent = ui::look_accent();
    unsigned result = current;
    ImGui::PushID("##sub_tabs");
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            ImGui::SameLine();
        }
        ImGui::PushID(static_cast<int>(i));
        const bool is_current = i == current;
        const auto tab = text_tab("##sub", names[i], size, 16.0f, 24.0f, is_current, label, accent);
        ImGui::PopID();
        if (tab.clicked) {
            result = static_cast<unsigned>(i);
        }
        if (is_current) {
            ui::Painter().line(ImVec2(tab.rect.min.x + 6.0f, tab.rect.max.y),
                               ImVec2(tab.rect.max.x - 6.0f, tab.rect.max.y), ui::faded(accent, 0.7f),
                               1.0f);
        }
    }
    ImGui::PopID();
    ui::add_space(10.0f);
    return result;
}

}  // namespace korvane
