#include "ui/painter.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "ui/area.h"
#include "ui/mesh.h"
#include "ui/solid_fill.h"

namespace korvane::ui {
namespace {

DrawLog* g_log = nullptr;
bool g_flat_fills = false;

// About one tile of a software rasteriser: smaller fills are not worth a draw call of their own.
constexpr float k_flat_fill_min_area = 64.0f * 64.0f;

std::uint8_t unpremultiply(std::uint8_t c, std::uint8_t a) {
    unsigned v = (static_cast<unsigned>(c) * 255u + a / 2u) / a;
    return static_cast<std::uint8_t>(std::min(v, 255u));
}

}  // namespace

ImU32 to_imgui(Rgba8 c) {
    if (c.a == 0) return 0;
    return IM_COL32(unpremultiply(c.r, c.a), unpremultiply(c.g, c.a), unpremultiply(c.b, c.a), c.a);
}

ImVec4 to_imvec4(Rgba8 c) { return ImGui::ColorConvertU32ToFloat4(to_imgui(c)); }

Rgba8 from_imgui(ImU32 straight) {
    auto ch = [straight](int shift) { return static_cast<std::uint8_t>((straight >> shift) & 0xFF); };
    std::uint8_t a = ch(IM_COL32_A_SHIFT);
    auto pre = [a](std::uint8_t v) {
        return static_cast<std::uint8_t>((static_cast<unsigned>(v) * a + 127u) / 255u);
    };
    return {pre(ch(IM_COL32_R_SHIFT)), pre(ch(IM_COL32_G_SHIFT)), pre(ch(IM_COL32_B_SHIFT)), a};
}

void set_flat_fills(bool on) { g_flat_fills = on; }

void set_draw_log(DrawLog* log) { g_log = log; }
DrawLog* draw_log() { return g_log; }

Painter::Painter() : Painter(ImGui::GetWindowDrawList()) {}

Painter::Painter(ImDrawList* list) : list_(list), opacity_(area_opacity()) {}

Rgba8 Painter::with_opacity(Rgba8 c) const { return opacity_ >= 1.0f ? c : faded(c, opacity_); }

void Painter::fill_rect(Rect r, Rgba8 colour, float rounding) {
    Rgba8 c = with_opacity(colour);
    if (g_flat_fills && r.width() * r.height() >= k_flat_fill_min_area) {
        add_flat_fill(list_, r.min, r.max, to_imgui(c), rounding);
    } else {
        list_->AddRectFilled(r.min, r.max, to_imgui(c), rounding);
    }
    if (g_log) g_log->records.push_back({DrawRecord::Kind::Fill, r, c, 0.0f, rounding, {}, Face::Sans, 0.0f});
}

void Painter::stroke_rect_inside(Rect r, Rgba8 colour, float width, float rounding) {
    Rgba8 c = with_opacity(colour);
    float h = width * 0.5f;
    list_->AddRect(ImVec2(r.min.x + h, r.min.y + h), ImVec2(r.max.x - h, r.max.y - h), to_imgui(c),
                   rounding, 0, width);
    if (g_log) g_log->records.push_back({DrawRecord::Kind::Stroke, r, c, width, rounding, {}, Face::Sans, 0.0f});
}

void Painter::line(ImVec2 a, ImVec2 b, Rgba8 colour, float width) {
    Rgba8 c = with_opacity(colour);
    list_->AddLine(a, b, to_imgui(c), width);
    if (g_log) g_log->records.push_back({DrawRecord::Kind::Line, {a, b}, c, width, 0.0f, {}, Face::Sans, 0.0f});
}

void Painter::polyline(std::span<const Vec2> points, Rgba8 colour, float width) {
    if (points.size() < 2) return;
    ui::polyline(list_, points, colour, width, false);
    if (!g_log) return;
    const Rgba8 c = with_opacity(colour);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Rect ends{ImVec2(points[i - 1].x, points[i - 1].y), ImVec2(points[i].x, points[i].y)};
        g_log->records.push_back({DrawRecord::Kind::Line, ends, c, width, 0.0f, {}, Face::Sans, 0.0f});
    }
}

void Painter::circle(ImVec2 centre, float radius, Rgba8 colour, float width) {
    Rgba8 c = with_opacity(colour);
    if (width > 0.0f) {
        list_->AddCircle(centre, radius, to_imgui(c), 0, width);
    } else {
        list_->AddCircleFilled(centre, radius, to_imgui(c), 0);
    }
    if (g_log) {
        const Rect box{ImVec2(centre.x - radius, centre.y - radius), ImVec2(centre.x + radius, centre.y + radius)};
        g_log->records.push_back({DrawRecord::Kind::Circle, box, c, width, radius, {}, Face::Sans, 0.0f});
    }
}

void Painter::text(Face face, float size, ImVec2 pos, Rgba8 colour, std::string_view text,
                   float wrap_width) {
    if (text.empty()) return;
    Rgba8 c = with_opacity(colour);
    ImFont* font = font_for(face, size);
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    list_->AddText(font, size, pos, to_imgui(c), begin, end, wrap_width);
    if (g_log) {
        ImVec2 sz = font->CalcTextSizeA(size, FLT_MAX, wrap_width, begin, end);
        g_log->records.push_back({DrawRecord::Kind::Text, {pos, ImVec2(pos.x + sz.x, pos.y + sz.y)}, c, 0.0f,
                                  0.0f, std::string(text), face, size});
    }
}

}  // namespace korvane::ui
