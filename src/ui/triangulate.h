#pragma once

// Ear clipping: filled outlines (the car seen from above, the circuit map's road) are drawn
// as triangles, so a concave outline needs cutting into them first.

#include <cstdint>
#include <span>
#include <vector>

namespace korvane::ui {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend constexpr bool operator==(Vec2, Vec2) = default;
};

// Triangles (index triples) covering a simple polygon of either winding. A polygon that
// crosses itself still gets triangles for all its points, some of them outside it; fewer than
// three points give none.
std::vector<std::uint32_t> triangulate(std::span<const Vec2> polygon);

}  // namespace korvane::ui
