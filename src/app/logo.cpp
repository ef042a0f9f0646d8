#include "app/logo.h"

#include <algorithm>
#include <vector>

#include <imgui.h>

#include "app/splash_geometry.h"
#include "ui/look.h"
#include "ui/painter.h"
#include "ui/repaint.h"

namespace korvane {

namespace {

// The splash's own scaling of premultiplied colours: × k + 0.5, truncated.
ui::Rgba8 scaled(ui::Rgba8 c, float k) {
    auto ch = [k](std::uint8_t v) {
        return static_cast<std::uint8_t>(std::clamp(static_cast<float>(v) * k + 0.5f, 0.0f, 255.0f));
    };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

}  // namespace

void paint_logo_mark(float s) {
    const ImVec2 p0 = ImGui::GetCursorScreenPos();
    ImGui::Dummy(ImVec2(1.15f * s, s));
    const float x0 = p0.x;
    const float y0 = p0.y;
    const float y1 = p0.y + s;
    const float ym = (y0 + y1) * 0.5f;
    const float sw = std::max(0.16f * s, 1.5f);
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const ImU32 accent = ui::to_imgui(ui::look_accent());
    const ImVec2 vertex(x0 + 0.52f * s, ym);
    dl->AddLine(ImVec2(x0 + 0.08f * s, y0 + 0.16f * s), vertex, accent, sw);
    dl->AddLine(vertex, ImVec2(x0 + 0.08f * s, y1 - 0.16f * s), accent, sw);
    dl->AddRectFilled(ImVec2(x0 + 0.66f * s, ym + 0.08f * s), ImVec2(x0 + s, ym + 0.08f * s + 1.15f * sw),
                      ui::to_imgui(ui::emphasis_colour()), 1.0f);
}

void draw_splash(float t, const Box& r) {
    const SplashFrame f = splash_frame(t, r);
    if (!f.visible) {
        return;
    }
    const float a = f.opacity;
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    dl->PushClipRect(ImVec2(r.x0, r.y0), ImVec2(r.x1, r.y1), false);
    const ui::Rgba8 accent = ui::look_accent();
    const ui::Rgba8 emphasis = ui::emphasis_colour();

    dl->AddRectFilled(ImVec2(r.x0, r.y0), ImVec2(r.x1, r.y1), ui::to_imgui(scaled(ui::look_background(), a)));

    if (f.trace_last >= 0) {
        std::vector<ImVec2> points;
        points.reserve(static_cast<std::size_t>(f.trace_last) + 1);
        for (int i = 0; i <= f.trace_last; ++i) {
            const auto p = splash_trace_point(f, r, i);
            points.emplace_back(p.x, p.y);
        }
        dl->AddPolyline(points.data(), static_cast<int>(points.size()),
                        ui::to_imgui(scaled(accent, 0.35f * a)), ImDrawFlags_None, 1.5f);
        dl->AddCircleFilled(points.back(), 3.0f, ui::to_imgui(scaled(emphasis, a)));
    }

    const ImU32 arm = ui::to_imgui(scaled(accent, a));
    const ImVec2 v(f.vertex.x, f.vertex.y);
    dl->AddLine(v, ImVec2(f.arm_top.x, f.arm_top.y), arm, f.stroke);
    dl->AddLine(v, ImVec2(f.arm_bottom.x, f.arm_bottom.y), arm, f.stroke);

    if (f.bar) {
        dl->AddRectFilled(ImVec2(f.bar_box.x0, f.bar_box.y0), ImVec2(f.bar_box.x1, f.bar_box.y1),
                          ui::to_imgui(scaled(emphasis, a)), 1.0f);
    }
    if (f.name) {
        const auto w = static_cast<std::uint8_t>(f.name_white);
        ImFont* font = ui::font_for(ui::Face::Mono, f.name_size);
        const char* text = "KORVANE";
        const ImVec2 ts = font->CalcTextSizeA(f.name_size, FLT_MAX, 0.0f, text);
        dl->AddText(font, f.name_size,
                    ImVec2(f.name_centre.x - ts.x * 0.5f, f.name_centre.y - ts.y * 0.5f),
                    ui::to_imgui(ui::Rgba8{w, w, w, w}), text);
    }
    dl->PopClipRect();
    ui::request_next_frame();
}

}  // namespace korvane
