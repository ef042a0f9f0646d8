#include "circuit/track_map.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "circuit/map_labels.h"
#include "ui/area.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/mesh.h"
#include "ui/painter.h"
#include "ui/text.h"

namespace korvane::circuit {

namespace {

ImVec2 im(Vec2 v) { return {v.x, v.y}; }

// Colours here are given with straight alpha; the draw list takes them after the area's opacity.
ImU32 im_colour(ui::Rgba8 c) { return ui::area_colour(c); }
ui::Rgba8 with_alpha(ui::Rgba8 c, std::uint8_t alpha) { return ui::faded(c, static_cast<float>(alpha) / 255.0f); }
ui::Rgba8 grey(std::uint8_t v) { return ui::rgb(v, v, v); }
ui::Rgba8 times(ui::Rgba8 c, float f) { return ui::scaled_with_alpha(c, f, 255); }

void draw_line(ImDrawList* dl, std::span<const Vec2> points, ui::Rgba8 colour, float width, bool closed = false) {
    ui::polyline(dl, points, colour, width, closed);
}

void fill_triangles(ImDrawList* dl, std::span<const Vec2> points, std::span<const std::uint32_t> triangles,
                    ui::Rgba8 colour) {
    const ui::Rgba8 one[] = {colour};
    ui::fill_triangles(dl, points, triangles, one);
}

std::vector<Vec2> projected(std::span<const MapXY> points, const MapProjection& at) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (const MapXY& p : points) out.push_back(at(p[0], p[1]));
    return out;
}

void draw_road(ImDrawList* dl, const TrackMapInput& in, const MapProjection& at) {
    const ui::Rgba8 road = ui::rgb(30, 32, 38);
    if (in.road_edges != nullptr && in.road_edges->first.size() > 8 &&
        in.road_edges->first.size() == in.road_edges->second.size()) {
        const std::vector<Vec2> left = projected(in.road_edges->first, at);
        const std::vector<Vec2> right = projected(in.road_edges->second, at);
        // Left points at even indices, right at odd: (l i, r i, l i+1) and (r i, l i+1, r i+1).
        std::vector<Vec2> strip;
        strip.reserve(left.size() * 2);
        for (std::size_t i = 0; i < left.size(); ++i) strip.push_back(left[i]), strip.push_back(right[i]);
        std::vector<std::uint32_t> triangles;
        triangles.reserve((left.size() - 1) * 6);
        for (std::uint32_t i = 0; i + 1 < left.size(); ++i) {
            const std::uint32_t l = 2 * i, r = 2 * i + 1;
            triangles.insert(triangles.end(), {l, r, l + 2, r, l + 2, r + 2});
        }
        fill_triangles(dl, strip, triangles, road);
        draw_line(dl, left, ui::rgb(56, 60, 70), 1.0f);
        draw_line(dl, right, ui::rgb(56, 60, 70), 1.0f);
    } else if (in.circuit.size() > 8) {
        draw_line(dl, projected(in.circuit, at), road, 6.0f);
    }
    if (in.pit_lane.size() > 8) draw_line(dl, projected(in.pit_lane, at), ui::rgb(64, 52, 30), 3.0f);
}

std::vector<Vec2> projected(std::span<const Sample* const> kept, const MapProjection& at) {
    std::vector<Vec2> out;
    out.reserve(kept.size());
    for (const Sample* s : kept) out.push_back(at(s->x, s->y));
    return out;
}

void draw_lap_line(ImDrawList* dl, std::span<const Vec2> points, std::span<const ui::Rgba8> colours) {
    for (const ColourRun& run : colour_runs(colours)) {
        draw_line(dl, points.subspan(run.first, run.last - run.first + 1), run.colour, 2.6f);
    }
}

// The sector marks' names above their dots, then the corners' beside theirs, placed so that
// none covers another or runs off the region.
void draw_marks(ImDrawList* dl, const TrackMapInput& in, std::span<const Sample* const> kept,
                std::span<const Vec2> points, Vec2 region_min, Vec2 region_max) {
    ui::Painter painter(dl);
    const ui::Rgba8 accent = ui::look_accent();
    dl->AddCircle(im(points[0]), 6.0f, im_colour(ui::white), 0, 2.0f);
    std::vector<LabelBox> taken;
    if (in.show_sectors) {
        for (std::size_t i = 0; i < in.sector_starts.size(); ++i) {
            const Vec2 p = points[*nearest_by_position(kept, in.sector_starts[i])];
            dl->AddCircleFilled(im(p), 4.0f, im_colour(accent));
            const std::string text = fmt::format("S{}", i + 2);
            const ImVec2 s = ui::text_size(text, {10.0f, accent, ui::Face::Mono});
            // Above the dot, kept inside the region.
            const Vec2 at{std::clamp(p.x - s.x * 0.5f, region_min.x, std::max(region_max.x - s.x, region_min.x)),
                          std::clamp(p.y - 12.0f - s.y * 0.5f, region_min.y, std::max(region_max.y - s.y, region_min.y))};
            painter.text(ui::Face::Mono, 10.0f, {at.x, at.y}, accent, text);
            taken.push_back({at, {at.x + s.x, at.y + s.y}});
        }
    }
    if (in.show_corners) {
        const std::vector<CornerLabel> labels = corner_labels(in.corners, in.named_sections);
        std::vector<Vec2> anchors;
        std::vector<Vec2> sizes;
        for (std::size_t i = 0; i < in.corners.size(); ++i) {
            anchors.push_back(points[*nearest_by_position(kept, in.corners[i].apex)]);
            const ImVec2 s = ui::text_size(labels[i].text, {10.0f, grey(170), ui::Face::Mono});
            sizes.push_back({s.x, s.y});
        }
        const std::vector<Vec2> at = place_map_labels(anchors, sizes, region_min, region_max, taken, points);
        for (std::size_t i = 0; i < at.size(); ++i) {
            dl->AddCircleFilled(im(anchors[i]), 2.0f, im_colour(grey(150)));
            const ui::Rgba8 colour = labels[i].named ? grey(215) : grey(170);
            painter.text(ui::Face::Mono, 10.0f, {at[i].x, at[i].y}, colour, labels[i].text);
        }
    }
    if (in.show_braking) {
        const ui::Rgba8 dot = with_alpha(times(ui::look_alarm(), 0.9f), 230);
        for (std::size_t i : braking_onsets(kept)) dl->AddCircleFilled(im(points[i]), 3.0f, im_colour(dot));
    }
    if (in.cursor) {
        const Vec2 p = points[*nearest_by_position(kept, *in.cursor)];
        dl->AddCircle(im(p), 8.0f, im_colour(ui::white), 0, 1.5f);
        dl->AddCircleFilled(im(p), 3.5f, im_colour(ui::white));
    }
}

void draw_car(ImDrawList* dl, const TrackMapInput& in, std::span<const Sample* const> kept,
              std::span<const Vec2> points, float scale) {
    if (!in.marker) return;
    const Vec2 c = points[*nearest_by_position(kept, *in.marker)];
    const float heading = in.heading.value_or(0.0f);
    const ui::Rgba8 colour = ui::active_look().one_colour ? ui::look_accent() : ui::look_highlight();
    if (in.car_shape && car_outline_fits(in.car_shape->length_m, scale, in.car_shape->outline.size())) {
        std::vector<Vec2> outline;
        outline.reserve(in.car_shape->outline.size());
        for (const MapXY& p : in.car_shape->outline) outline.push_back(place_outline_point(p, c, scale, heading));
        fill_triangles(dl, outline, ui::triangulate(outline), with_alpha(times(colour, 0.35f), 89));
        draw_line(dl, outline, colour, 1.4f, true);
        return;
    }
    const std::array<Vec2, 4> arrow = arrow_polygon(c, heading);
    fill_triangles(dl, arrow, ui::triangulate(arrow), colour);
    draw_line(dl, arrow, with_alpha(ui::black, 140), 1.0f, true);
}

void draw_scale_bar(ImDrawList* dl, Vec2 region_min, float width, float height, float scale) {
    const std::optional<ScaleBar> bar = scale_bar(width, scale);
    if (!bar) return;
    const ui::Rgba8 colour = grey(150);
    const float x = region_min.x + 14.0f, y = region_min.y + height - 14.0f;
    const ImU32 c = im_colour(colour);
    dl->AddLine({x, y}, {x + bar->length, y}, c, 1.5f);
    dl->AddLine({x, y - 4.0f}, {x, y + 4.0f}, c, 1.5f);
    dl->AddLine({x + bar->length, y - 4.0f}, {x + bar->length, y + 4.0f}, c, 1.5f);
    const ImVec2 s = ui::text_size(bar->text, {10.0f, colour, ui::Face::Mono});
    ui::Painter(dl).text(ui::Face::Mono, 10.0f, {x + bar->length + 8.0f, y - s.y * 0.5f}, colour, bar->text);
}

// The colouring's key at the bottom right, on the scale bar's row: low end, the colours, high end.
void draw_key(ImDrawList* dl, const MapKey& key, Vec2 region_min, float width, float height) {
    constexpr float bar_w = 64.0f;
    constexpr float bar_h = 6.0f;
    const ui::Rgba8 colour = grey(150);
    const ui::TextStyle style{10.0f, colour, ui::Face::Mono};
    const ImVec2 low = ui::text_size(key.low, style);
    const ImVec2 high = ui::text_size(key.high, style);
    const float y = region_min.y + height - 14.0f;
    const float right = region_min.x + width - 14.0f;
    const float bar_x = right - high.x - 6.0f - bar_w;
    ui::Painter painter(dl);
    painter.text(ui::Face::Mono, 10.0f, {bar_x - 6.0f - low.x, y - low.y * 0.5f}, colour, key.low);
    painter.text(ui::Face::Mono, 10.0f, {right - high.x, y - high.y * 0.5f}, colour, key.high);
    const float step = bar_w / static_cast<float>(key.stops.size());
    for (std::size_t i = 0; i < key.stops.size(); ++i) {
        const float x = bar_x + step * static_cast<float>(i);
        dl->AddRectFilled({x, y - bar_h * 0.5f}, {x + step + 0.5f, y + bar_h * 0.5f}, im_colour(key.stops[i]));
    }
    if (!key.caption.empty()) {
        const ImVec2 c = ui::text_size(key.caption, style);
        painter.text(ui::Face::Mono, 10.0f, {right - c.x, y - 8.0f - c.y}, colour, key.caption);
    }
}

// The toolkit has no crosshair pointer: hide the arrow and draw a small one.
void draw_crosshair(ImDrawList* dl, ImVec2 at) {
    ImGui::SetMouseCursor(ImGuiMouseCursor_None);
    const ImU32 c = im_colour(ui::white);
    dl->AddLine({at.x - 7.0f, at.y}, {at.x + 7.0f, at.y}, c, 1.0f);
    dl->AddLine({at.x, at.y - 7.0f}, {at.x, at.y + 7.0f}, c, 1.0f);
}

void change_view(MapView& view, Vec2 region_min, float width, float height) {
    const ImGuiIO& io = ImGui::GetIO();
    if (ImGui::IsItemActive()) drag_map(view, {io.MouseDelta.x, io.MouseDelta.y});
    if (ImGui::IsItemHovered() && io.MouseWheel != 0.0f) {
        ImGui::SetItemUsingMouseWheel();
        std::optional<Vec2> pointer;
        if (ImGui::IsMousePosValid()) {
            pointer = Vec2{io.MousePos.x - (region_min.x + width * 0.5f), io.MousePos.y - (region_min.y + height * 0.5f)};
        }
        zoom_map(view, io.MouseWheel * k_points_per_wheel_notch, pointer);
    }
    if (ImGui::IsItemHovered() && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) fit_map(view);
}

}  // namespace

std::optional<float> paint_track_map(float height, MapView& view, const TrackMapInput& in) {
    const float width = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
    height = std::max(height, 1.0f);
    const ImVec2 corner = ImGui::GetCursorScreenPos();
    const Vec2 region_min{corner.x, corner.y};
    ImGui::InvisibleButton("##track map", {width, height});
    ui::publish_control(k_track_map_caption, corner, {corner.x + width, corner.y + height});
    ImDrawList* dl = ImGui::GetWindowDrawList();
    if (in.lap.size() < k_least_map_samples) {
        const ui::TextStyle style{12.0f, ui::current_theme().weak_text, ui::Face::Mono};
        const ImVec2 s = ui::text_size(k_map_waits, style);
        ui::Painter(dl).text(ui::Face::Mono, 12.0f,
                             {region_min.x + (width - s.x) * 0.5f, region_min.y + (height - s.y) * 0.5f}, style.colour,
                             k_map_waits);
        return std::nullopt;
    }
    change_view(view, region_min, width, height);

    const MapProjection at = map_projection(map_bounds(in.circuit, in.lap), region_min, width, height, view);
    const std::vector<const Sample*> kept = thin_map_points(in.lap, at);
    const std::vector<Vec2> points = projected(kept, at);
    dl->PushClipRect(corner, {corner.x + width, corner.y + height}, true);
    draw_road(dl, in, at);
    const MapPalette palette{ui::look_good(), ui::look_alarm(), ui::look_accent()};
    draw_lap_line(dl, points, lap_line_colours(kept, in.colour_by, in.lap, in.reference, palette));
    if (in.show_reference && !in.reference.empty()) {
        const std::vector<const Sample*> ref_kept = thin_map_points(in.reference, at);
        draw_line(dl, projected(ref_kept, at), with_alpha(grey(70), 70), 1.6f);
    }
    draw_marks(dl, in, kept, points, region_min, {region_min.x + width, region_min.y + height});
    draw_car(dl, in, kept, points, at.scale);
    draw_scale_bar(dl, region_min, width, height, at.scale);
    if (const std::optional<MapKey> key = map_key(kept, in.colour_by, in.lap, in.reference, palette)) {
        draw_key(dl, *key, region_min, width, height);
    }

    std::optional<float> hovered;
    if (ImGui::IsItemHovered() && ImGui::IsMousePosValid()) {
        const ImVec2 m = ImGui::GetIO().MousePos;
        if (const std::optional<std::size_t> i = nearest_within_reach(points, {m.x, m.y})) {
            draw_crosshair(dl, m);
            hovered = kept[*i]->distance;
        }
    }
    dl->PopClipRect();
    return hovered;
}

}  // namespace korvane::circuit
