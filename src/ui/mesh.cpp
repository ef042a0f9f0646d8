#include "ui/mesh.h"

#include <imgui_internal.h>

#include <vector>

#include "ui/area.h"
#include "ui/painter.h"

namespace korvane::ui {

ImU32 area_colour(Rgba8 c) { return to_imgui(faded(c, area_opacity())); }

void fill_triangles(ImDrawList* dl, std::span<const Vec2> points, std::span<const std::uint32_t> triangles,
                    std::span<const Rgba8> colours) {
    if (points.empty() || triangles.empty() || colours.empty() || points.size() > k_max_mesh_points) return;
    dl->PrimReserve(static_cast<int>(triangles.size()), static_cast<int>(points.size()));
    const ImVec2 uv = dl->_Data->TexUvWhitePixel;
    const auto base = static_cast<ImDrawIdx>(dl->_VtxCurrentIdx);
    // Neighbouring points mostly share a colour: convert each run once.
    const float opacity = area_opacity();
    Rgba8 last = colours[0];
    ImU32 converted = to_imgui(faded(last, opacity));
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Rgba8 c = colours.size() == 1 ? colours[0] : colours[i];
        if (c != last) last = c, converted = to_imgui(faded(c, opacity));
        dl->PrimWriteVtx({points[i].x, points[i].y}, uv, converted);
    }
    for (std::uint32_t t : triangles) dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + t));
}

void polyline(ImDrawList* dl, std::span<const Vec2> points, Rgba8 colour, float width, bool closed) {
    if (points.size() < 2 || colour.a == 0) return;
    std::vector<ImVec2> p;
    p.reserve(points.size());
    for (Vec2 v : points) p.push_back({v.x, v.y});
    dl->AddPolyline(p.data(), static_cast<int>(p.size()), area_colour(colour), closed ? ImDrawFlags_Closed : 0, width);
}

}  // namespace korvane::ui
