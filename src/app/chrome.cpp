#include "app/chrome.h"

#include <imgui.h>
#include <imgui_internal.h>

#include "app/logo.h"
#include "ui/anim.h"
#include "ui/look.h"
#include "ui/motion.h"
#include "ui/painter.h"
#include "ui/text.h"
#include "ui/controls.h"

namespace korvane {

namespace {

ImGuiMouseCursor band_cursor(WindowEdge edge) {
    return edge == WindowEdge::West || edge == WindowEdge::East ? ImGuiMouseCursor_ResizeEW
                                                                : ImGuiMouseCursor_ResizeNS;
}

// Whether the pointer is over the program's own main window rather than a menu
// or other window drawn above it.
bool over_main_window(ImGuiWindow* root) {
    ImGuiWindow* hovered = GImGui->HoveredWindow;
    return hovered == nullptr || hovered->RootWindow == root;
}

ui::TextStyle mono(float base, ui::Rgba8 colour) { return {ui::scaled(base), colour, ui::Face::Mono}; }

}  // namespace

void resize_bands_step(const Box& window, WindowCommands& commands) {
    ImGuiContext& g = *GImGui;
    ImGuiWindow* root = ImGui::GetCurrentWindow();
    const ImGuiIO& io = ImGui::GetIO();
    const auto bands = resize_bands(window, window);
    for (std::size_t i = 0; i < bands.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        const ImGuiID id = ImGui::GetID("##resize_band");
        ImGui::PopID();
        const bool hovered = !bands[i].box.empty() && bands[i].box.contains(io.MousePos.x, io.MousePos.y) &&
                             over_main_window(root);
        if (g.ActiveId == id) {
            if (io.MouseDown[0]) {
                ImGui::KeepAliveID(id);
            } else {
                ImGui::ClearActiveID();
            }
        } else if (hovered && io.MouseClicked[0] && g.ActiveId == 0) {
            // Taking the press here keeps the title bar and whatever lies under the
            // band from reacting to it.
            ImGui::SetActiveID(id, root);
            ImGui::KeepAliveID(id);
            commands.begin_resize(bands[i].edge);
        }
        if (hovered || g.ActiveId == id) {
            ImGui::SetMouseCursor(band_cursor(bands[i].edge));
        }
    }
}

bool caption_button(int kind, ui::Rgba8 hover_colour) {
    constexpr float w = 30.0f;
    constexpr float h = 24.0f;
    const ImVec2 pos = ImGui::GetCursorScreenPos();
    ImGui::PushID(kind);
    const bool clicked = ImGui::InvisibleButton("##caption", ImVec2(w, h));
    ImGui::PopID();
    const bool hovered = ImGui::IsItemHovered();
    const float k = ui::animate_bool(ImGui::GetItemID(), hovered, ui::hover_time());
    const ui::Rgba8 colour = ui::mix_colour(ui::current_theme().weak_text, hover_colour, k);
    const float cx = pos.x + w * 0.5f;
    const float cy = pos.y + h * 0.5f;
    ui::Painter p;
    if (kind == 1) {
        const Box sq = caption_square(cx, cy, w);
        p.stroke_rect_inside({ImVec2(sq.x0, sq.y0), ImVec2(sq.x1, sq.y1)}, colour, 1.3f);
    } else {
        const auto lines = caption_lines(kind, cx, cy, w);
        const std::size_t count = kind == 0 ? 1 : 2;
        for (std::size_t i = 0; i < count; ++i) {
            p.line(ImVec2(lines[i].x0, lines[i].y0), ImVec2(lines[i].x1, lines[i].y1), colour, 1.3f);
        }
    }
    if (hovered) {
        ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    }
    if (kind == 2) {
        ui::publish_last_item("close");
    }
    return clicked;
}

void title_bar(std::string_view title, WindowCommands& commands) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    const ImVec2 top = ImGui::GetCursorScreenPos();
    const float width = window->Pos.x + window->Size.x - top.x;
    const Box bar{top.x, top.y, top.x + width, top.y + k_title_bar_height};
    const ui::Theme theme = ui::current_theme();
    ui::Painter p;
    p.fill_rect({ImVec2(bar.x0, bar.y0), ImVec2(bar.x1, bar.y1)}, theme.widget_fill);

    // The row of the bar: as high as the caption buttons, centred in the bar.
    constexpr float row_h = 24.0f;
    const float row_y = bar.y0 + (k_title_bar_height - row_h) * 0.5f;
    auto centred = [&](float item_h) { return row_y + (row_h - item_h) * 0.5f; };
    float x = bar.x0 + 14.0f;
    ImGui::SetCursorScreenPos(ImVec2(x, centred(18.0f)));
    paint_logo_mark(18.0f);
    x += 1.15f * 18.0f + 8.0f;
    const float gap = ImGui::GetStyle().ItemSpacing.x;
    auto text = [&](std::string_view t, const ui::TextStyle& style) {
        const ImVec2 ts = ui::text_size(t, style);
        ui::paint_text(ImVec2(x, centred(ts.y)), t, style);
        x += ts.x + gap;
    };
    // The title grows with the look's text size; the bar's height holds it up to the largest.
    const float title_px = ui::scaled(11.0f);
    text("KORVANE", mono(title_px, ui::look_accent()));
    if (!title.empty()) {
        text("·", mono(title_px, theme.weak_text));
        text(title, mono(title_px, theme.weak_text));
    }

    float right = bar.x1 - 6.0f;
    const struct {
        int kind;
        ui::Rgba8 colour;
    } buttons[] = {{2, ui::look_alarm()}, {1, ui::look_accent()}, {0, ui::look_accent()}};
    for (const auto& b : buttons) {
        right -= 30.0f;
        ImGui::SetCursorScreenPos(ImVec2(right, row_y));
        if (caption_button(b.kind, b.colour)) {
            switch (b.kind) {
                case 2: commands.close(); break;
                case 1: commands.set_maximised(!commands.maximised()); break;
                default: commands.set_minimised(); break;
            }
        }
        right -= gap;
    }

    const Box clip{window->ClipRect.Min.x, window->ClipRect.Min.y, window->ClipRect.Max.x,
                   window->ClipRect.Max.y};
    // After the caption buttons, so that where the two meet the buttons win.
    const Box zone = title_drag_zone(bar, clip);
    if (!zone.empty()) {
        ImGui::SetCursorScreenPos(ImVec2(zone.x0, zone.y0));
        ImGui::InvisibleButton("##title_drag", ImVec2(zone.width(), zone.height()));
        if (ImGui::IsItemActivated()) {
            commands.start_move();
        }
        if (ImGui::IsItemHovered() && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) {
            commands.set_maximised(!commands.maximised());
        }
    }

    p.line(ImVec2(bar.x0, bar.y1 - 0.5f), ImVec2(bar.x1, bar.y1 - 0.5f), theme.stroke, 1.0f);
    ImGui::SetCursorScreenPos(ImVec2(bar.x0, bar.y1));
}

void window_outline(const Box& r) {
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    dl->PushClipRect(ImVec2(r.x0, r.y0), ImVec2(r.x1, r.y1), false);
    dl->AddRect(ImVec2(r.x0 + 0.5f, r.y0 + 0.5f), ImVec2(r.x1 - 0.5f, r.y1 - 0.5f),
                ui::to_imgui(ui::current_theme().stroke), 0.0f, ImDrawFlags_None, 1.0f);
    dl->PopClipRect();
}

}  // namespace korvane
