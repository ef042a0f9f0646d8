#pragma once

// The painter: the one place where the kit's premultiplied Rgba8 becomes ImGui's straight
// alpha. It draws on an ImDrawList and multiplies every colour by the area's opacity
// (ui/area.h) so a fading panel fades everything it paints. When a DrawLog is installed
// (the headless harness does), every primitive is also recorded for tests to read.
//
//   Painter p;                                   // current window's draw list
//   p.fill_rect(r, theme.widget_fill);
//   p.stroke_rect_inside(r, look_accent(), 1.0f);
//   p.text(Face::Sans, 14.0f, pos, look_text(), "1:23.456");

#include <imgui.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/colour.h"
#include "ui/fonts.h"
#include "ui/triangulate.h"

namespace korvane::ui {

// Premultiplied → straight alpha (and back). A fully transparent colour is 0.
ImU32 to_imgui(Rgba8 c);
ImVec4 to_imvec4(Rgba8 c);
Rgba8 from_imgui(ImU32 straight);

struct Rect {
    ImVec2 min;
    ImVec2 max;
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
};

// What a painter drew, for tests: colours as premultiplied Rgba8 after the area opacity.
struct DrawRecord {
    enum class Kind { Fill, Stroke, Line, Text, Circle };
    Kind kind = Kind::Fill;
    Rect rect;  // for text, the text's box; for a line, its two ends; for a circle, its square
    Rgba8 colour;
    float width = 0.0f;  // stroke or line width
    float rounding = 0.0f;
    std::string text;
    Face face = Face::Sans;
    float size = 0.0f;
};

struct DrawLog {
    std::vector<DrawRecord> records;
    void clear() { records.clear(); }
};

// Whether large fills are drawn by the flat-fill program (ui/solid_fill.h); the window turns
// it on once its first frame is shown, the headless harness leaves it off. The pixels are the
// same either way; a software rasteriser fills them for less.
void set_flat_fills(bool on);

// Installs (or removes, with nullptr) the log every painter records into.
void set_draw_log(DrawLog* log);
DrawLog* draw_log();

class Painter {
public:
    Painter();  // the current window's draw list
    explicit Painter(ImDrawList* list);

    void fill_rect(Rect r, Rgba8 colour, float rounding = 0.0f);
    // A stroke drawn inside the rectangle, so it never spills over its neighbours.
    void stroke_rect_inside(Rect r, Rgba8 colour, float width, float rounding = 0.0f);
    void line(ImVec2 a, ImVec2 b, Rgba8 colour, float width);
    // An open line through the points (ui/mesh.h); recorded as one Line per segment.
    void polyline(std::span<const Vec2> points, Rgba8 colour, float width);
    // A filled circle when width is 0, else its outline `width` wide.
    void circle(ImVec2 centre, float radius, Rgba8 colour, float width = 0.0f);
    // Unformatted text; wrap_width 0 means no wrapping.
    void text(Face face, float size, ImVec2 pos, Rgba8 colour, std::string_view text,
              float wrap_width = 0.0f);

private:
    Rgba8 with_opacity(Rgba8 c) const;

    ImDrawList* list_;
    float opacity_;
};

}  // namespace korvane::ui
