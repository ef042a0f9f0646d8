#include "app/chrome_geometry.h"

namespace korvane {

Box title_drag_zone(const Box& bar, const Box& clip) {
    Box zone = bar;
    zone.x1 -= k_caption_zone;
    return intersect(zone, clip);
}

std::array<ResizeBand, 4> resize_bands(const Box& r, const Box& clip) {
    return {{
        {intersect({r.x0, r.y0, r.x0 + k_band, r.y1}, clip), WindowEdge::West},
        {intersect({r.x1 - k_band, r.y0, r.x1, r.y1}, clip), WindowEdge::East},
        {intersect({r.x0, r.y1 - k_band, r.x1, r.y1}, clip), WindowEdge::South},
        {intersect({r.x0, r.y0, r.x1, r.y0 + k_band}, clip), WindowEdge::North},
    }};
}

std::array<GlyphLine, 2> caption_lines(int kind, float cx, float cy, float w) {
    if (kind == 0) {
        const GlyphLine dash{cx - 0.22f * w, cy, cx + 0.22f * w, cy};
        return {dash, dash};
    }
    const float h = 0.2f * w;
    return {GlyphLine{cx - h, cy - h, cx + h, cy + h}, GlyphLine{cx - h, cy + h, cx + h, cy - h}};
}

Box caption_square(float cx, float cy, float w) {
    const float h = 0.2f * w;
    return {cx - h, cy - h, cx + h, cy + h};
}

}  // namespace korvane
