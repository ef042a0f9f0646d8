#pragma once

// Filled triangles and polylines straight onto a draw list, in the kit's premultiplied colours
// times the area's opacity, as the painter draws (ui/painter.h): outlines cut by `triangulate`,
// meshes with a colour per point, the lines of a map.

#include <imgui.h>

#include <cstdint>
#include <span>

#include "ui/colour.h"
#include "ui/triangulate.h"

namespace korvane::ui {

// The draw-list colour of a kit colour in the current area.
ImU32 area_colour(Rgba8 c);

// Past this many points a mesh is not filled, so it stays well inside the draw list's 16-bit
// indices.
inline constexpr std::size_t k_max_mesh_points = 30000;

// One colour for all points, or one per point.
void fill_triangles(ImDrawList* dl, std::span<const Vec2> points, std::span<const std::uint32_t> triangles,
                    std::span<const Rgba8> colours);
// Nothing for fewer than two points or a fully transparent colour.
void polyline(ImDrawList* dl, std::span<const Vec2> points, Rgba8 colour, float width, bool closed);

}  // namespace korvane::ui
