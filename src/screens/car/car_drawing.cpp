#include "screens/car/car_drawing.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "ui/area.h"
#include "ui/look.h"
#include "ui/mesh.h"
#include "ui/painter.h"
#include "ui/text.h"
#include "widgets/pixel_steps.h"

namespace korvane::car {
namespace {

ImVec2 im(Vec2 v) { return {v.x, v.y}; }

ImU32 im_colour(ui::Rgba8 c) { return ui::area_colour(c); }

// The drawing is laid out at its full height and shrunk about the area's top middle to the
// height it is given; lines keep their widths and texts their sizes.
struct Shrink {
    float cx = 0.0f;
    float top = 0.0f;  // the area's top
    float s = 1.0f;

    Vec2 at(Vec2 p) const { return {cx + (p.x - cx) * s, top + (p.y - top) * s}; }
    std::vector<Vec2> at(std::span<const Vec2> points) const {
        std::vector<Vec2> out;
        out.reserve(points.size());
        for (Vec2 p : points) out.push_back(at(p));
        return out;
    }
    WheelBox at(const WheelBox& b) const { return {at(b.centre), b.across * s, b.along * s}; }
};

bool visible(ui::Rgba8 c) { return c.a != 0; }

using ui::fill_triangles;

void stroke_closed(ImDrawList* dl, std::span<const Vec2> points, ui::Rgba8 colour, float width) {
    ui::polyline(dl, points, colour, width, true);
}

void centred_text(ui::Painter& painter, float size, Vec2 centre, ui::Rgba8 colour, std::string_view text) {
    const ImVec2 s = ui::text_size(text, {size, colour, ui::Face::Mono});
    painter.text(ui::Face::Mono, size, {centre.x - s.x * 0.5f, centre.y - s.y * 0.5f}, colour, text);
}

ui::Rgba8 rev_colour(RevTone tone, ui::Rgba8 weak) {
    switch (tone) {
        case RevTone::Alarm:
            return ui::look_alarm();
        case RevTone::Warning:
            return ui::look_warning();
        default:
            return weak;
    }
}

void draw_body(ImDrawList* dl, const CarShapeView* shape, CarFrame frame, const Shrink& shrink, const ui::Theme& theme) {
    static OutlineTriangles generic_triangles;
    static OutlineTriangles model_triangles;
    const bool model = uses_model_outline(shape);
    const Vec2 c = frame.centre();
    std::vector<Vec2> offsets;
    const float s = model ? model_scale(shape->length_m) : 0.0f;
    if (model) {
        offsets = model_path(shape->outline, s);
    } else {
        offsets.assign(generic_outline().begin(), generic_outline().end());
    }
    const std::vector<std::uint32_t>& triangles = (model ? model_triangles : generic_triangles).of(offsets);
    const std::vector<Vec2> outline = shrink.at(placed(offsets, c));
    const ui::Rgba8 fill[] = {ui::faded(theme.widget_fill, 0.55f)};
    fill_triangles(dl, outline, triangles, fill);
    stroke_closed(dl, outline, theme.stroke, 1.4f);

    if (model) {
        std::size_t k = 0;
        for (const std::vector<ModelPoint>& section : shape->sections) {
            const std::vector<Vec2> path = model_path(section, s);
            const float strength = section_strength(k++);
            if (path.size() < k_min_section_points) continue;
            stroke_closed(dl, shrink.at(placed(path, c)), ui::faded(theme.stroke, strength), 1.0f);
        }
        return;
    }
    if (!visible(theme.stroke)) return;
    const Cockpit cockpit = generic_cockpit();
    const Vec2 a = shrink.at(Vec2{frame.cx + cockpit.min.x, frame.top + cockpit.min.y});
    const Vec2 b = shrink.at(Vec2{frame.cx + cockpit.max.x, frame.top + cockpit.max.y});
    const float windscreen = shrink.at(Vec2{frame.cx, frame.top + cockpit.windscreen_y}).y;
    dl->AddRect(im(a), im(b), im_colour(theme.stroke), 4.0f * shrink.s, 0, 1.4f);
    ui::Painter painter(dl);
    painter.line({a.x, windscreen}, {b.x, windscreen}, theme.stroke, 1.4f);
}

void draw_revs(ui::Painter& painter, const Reading& r, Vec2 c, ui::Rgba8 weak) {
    const std::int32_t rpm = r.car.rpm;
    const std::int32_t max_rpm = r.fixed.max_rpm;
    centred_text(painter, 13.0f, {c.x, c.y - 8.0f}, rev_colour(rev_tone(rpm, max_rpm), weak), revs_text(rpm));
    const ui::TextStyle style{11.0f, weak, ui::Face::Mono};
    const auto lines = revs_detail_lines(max_rpm, r.session.engine_map, k_revs_caption_room,
                                         [&](std::string_view text) { return ui::text_size(text, style).x; });
    for (std::size_t i = 0; i < lines.size(); ++i)
        centred_text(painter, 11.0f, {c.x, c.y + 8.0f + 13.0f * static_cast<float>(i)}, weak, lines[i]);
}

void draw_wheel(ImDrawList* dl, ui::Painter& painter, const WheelBox& box, float a, const WheelSummary& s,
                CarFrame frame, ui::Rect area, const ui::Theme& theme) {
    if (s.edges_known) {
        const TreadMesh mesh = tread_mesh(box, a, frame.cx, s.inner_colour, s.middle_colour, s.outer_colour);
        fill_triangles(dl, mesh.positions, TreadMesh::indices, mesh.colours);
    } else {
        const std::array<Vec2, 4> corners = wheel_corners(box, a);
        static constexpr std::array<std::uint32_t, 6> quad{0, 1, 2, 0, 2, 3};
        const ui::Rgba8 fill[] = {s.core_colour};
        fill_triangles(dl, corners, quad, fill);
    }
    stroke_closed(dl, wheel_corners(box, a), theme.stroke, 1.4f);

    const std::array<std::pair<const std::string*, ui::Rgba8>, 3> lines{
        {{&s.core_text, ui::loudest_text()}, {&s.pressure_text, theme.weak_text}, {&s.wear_text, theme.weak_text}}};
    std::array<float, 3> widths{};
    float widest = 0.0f;
    for (std::size_t i = 0; i < 3; ++i) {
        widths[i] = ui::text_size(*lines[i].first, {12.0f, lines[i].second, ui::Face::Mono}).x;
        widest = std::max(widest, widths[i]);
    }
    const float left = text_block_left(box, frame.cx, widest, area.min.x, area.max.x);
    const bool right_aligned = box.centre.x < frame.cx;
    for (std::size_t i = 0; i < 3; ++i) {
        if (lines[i].first->empty()) continue;
        const float x = right_aligned ? left + widest - widths[i] : left;
        painter.text(ui::Face::Mono, 12.0f, {x, box.centre.y + k_wheel_text_tops[i]}, lines[i].second, *lines[i].first);
    }
}

void draw_roll(ui::Painter& painter, float roll, ui::Rect area, ui::Rgba8 weak) {
    const RollGauge g = roll_gauge(roll, area.min.x, area.max.y);
    painter.line(im(g.tilt_from), im(g.tilt_to), ui::look_accent(), 2.0f);
    painter.line(im(g.level_from), im(g.level_to), ui::faded(weak, 0.5f), 1.0f);
    centred_text(painter, 11.0f, g.caption_centre, weak, g.caption);
}

}  // namespace

void draw_car(const Reading& r, const std::array<WheelSummary, 4>& wheels, const CarShapeView* shape,
              std::optional<float> roll, float height) {
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const float width = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
    const float h = std::clamp(std::isfinite(height) ? height : k_area_height, k_least_area_height, k_area_height);
    ImGui::Dummy(ImVec2(width, h));
    const ui::Rect area{origin, {origin.x + width, origin.y + h}};

    ImDrawList* dl = ImGui::GetWindowDrawList();
    ui::Painter painter(dl);
    const ui::Theme theme = ui::current_theme();
    const CarFrame frame{origin.x + width * 0.5f, origin.y + k_top_margin};
    const Shrink shrink{frame.cx, origin.y, h / k_area_height};

    draw_body(dl, shape, frame, shrink, theme);
    draw_revs(painter, r, shrink.at(frame.centre()), theme.weak_text);

    const std::array<WheelBox, 4> boxes = wheel_boxes(shape, frame);
    const float a = steer_turn(r.car.steer_angle);
    for (std::size_t i = 0; i < 4; ++i) {
        const WheelBox box = shrink.at(boxes[i]);
        // A steering input that moves no pixel of the wheel draws the same wheel.
        const float turn = i < 2 ? widgets::turn_in_pixel_steps(a, 0.5f * std::hypot(box.across, box.along)) : 0.0f;
        draw_wheel(dl, painter, box, turn, wheels[i], frame, area, theme);
    }

    if (roll) draw_roll(painter, *roll, area, theme.weak_text);

    const std::string caption = steering_caption(r.car.steer_angle, uses_model_outline(shape) ? shape : nullptr);
    const ImVec2 cs = ui::text_size(caption, {11.0f, theme.weak_text, ui::Face::Mono});
    painter.text(ui::Face::Mono, 11.0f, {frame.cx - cs.x * 0.5f, area.max.y - 4.0f - cs.y}, theme.weak_text, caption);
}

}  // namespace korvane::car
