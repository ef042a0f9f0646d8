#include "circuit/circuit_paint.h"

#include "ui/mesh.h"
#include "ui/painter.h"
#include "ui/text.h"

namespace korvane::circuit {
namespace {

ImVec2 im(Vec2 v) { return {v.x, v.y}; }

ImVec2 text_corner(const PaintText& t) {
    const ImVec2 s = ui::text_size(t.text, {t.size, t.colour, ui::Face::Sans});
    switch (t.anchor) {
        case TextAnchor::TopLeft: return im(t.at);
        case TextAnchor::Centre: return {t.at.x - s.x * 0.5f, t.at.y - s.y * 0.5f};
        case TextAnchor::BottomCentre: return {t.at.x - s.x * 0.5f, t.at.y - s.y};
        case TextAnchor::LeftMiddle: return {t.at.x, t.at.y - s.y * 0.5f};
        case TextAnchor::RightMiddle: return {t.at.x - s.x, t.at.y - s.y * 0.5f};
    }
    return im(t.at);
}

struct ItemPainter {
    ImDrawList* dl;
    ui::Painter painter;

    void operator()(const PaintMesh& m) const { ui::fill_triangles(dl, m.vertices, m.triangles, m.colours); }
    void operator()(const PaintLine& l) { painter.polyline(l.points, l.colour, l.width); }
    void operator()(const PaintSegments& s) {
        for (const Segment& g : s.segments) painter.line(im(g.a), im(g.b), g.colour, g.width);
    }
    void operator()(const PaintShape& s) const {
        const ui::Rgba8 fill[] = {s.fill};
        ui::fill_triangles(dl, s.outline, ui::triangulate(s.outline), fill);
        ui::polyline(dl, s.outline, s.edge, s.edge_width, true);
    }
    void operator()(const PaintCircle& c) { painter.circle(im(c.centre), c.radius, c.colour, c.width); }
    void operator()(const PaintCard& c) {
        const ui::Rect r{im(c.min), im(c.max)};
        painter.fill_rect(r, c.fill, c.rounding);
        painter.stroke_rect_inside(r, c.edge, 1.0f, c.rounding);
    }
    void operator()(const PaintText& t) { painter.text(ui::Face::Sans, t.size, text_corner(t), t.colour, t.text); }
};

}  // namespace

void paint_list(ImDrawList* dl, const PaintList& list) {
    ItemPainter p{dl, ui::Painter(dl)};
    for (const PaintList::Entry& e : list.order) {
        switch (e.kind) {
            case ShapeKind::Mesh: p(list.meshes[e.index]); break;
            case ShapeKind::Line: p(list.lines[e.index]); break;
            case ShapeKind::Segments: p(list.segments[e.index]); break;
            case ShapeKind::Shape: p(list.shapes[e.index]); break;
            case ShapeKind::Circle: p(list.circles[e.index]); break;
            case ShapeKind::Card: p(list.cards[e.index]); break;
            case ShapeKind::Text: p(list.texts[e.index]); break;
        }
    }
}

float label_width(std::string_view text, float size) { return ui::text_size(text, {size, {}, ui::Face::Sans}).x; }

}  // namespace korvane::circuit
