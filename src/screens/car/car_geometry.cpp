#include "screens/car/car_geometry.h"
#include "base/signed_text.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace korvane::car {
namespace {

constexpr float k_deg_per_rad = 57.29578f;

// Distance behind the nose and half-width, as fractions of the length and of the half-width.
constexpr std::array<std::array<float, 2>, 11> k_stations{{
    {0.00f, 0.52f},
    {0.03f, 0.72f},
    {0.09f, 0.92f},
    {0.15f, 1.00f},
    {0.24f, 0.94f},
    {0.38f, 0.70f},
    {0.56f, 0.68f},
    {0.72f, 0.92f},
    {0.84f, 1.00f},
    {0.95f, 0.90f},
    {1.00f, 0.66f},
}};

constexpr float k_generic_wheel_x = 57.1728f;
constexpr float k_front_wheel_y = 41.28f;  // below the nose
constexpr float k_rear_wheel_y = 216.72f;

}  // namespace

bool uses_model_outline(const CarShapeView* shape) {
    return shape != nullptr && shape->outline.size() >= k_min_model_outline;
}

float model_scale(float length_m) {
    // NaN falls to the floor too.
    return k_car_length / (length_m > 0.1f ? length_m : 0.1f);
}

Vec2 model_offset(ModelPoint p, float scale) { return {-scale * p[0], -scale * p[1]}; }

std::vector<Vec2> model_path(std::span<const ModelPoint> points, float scale) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (ModelPoint p : points) {
        const Vec2 v = model_offset(p, scale);
        if (out.empty() || !(out.back() == v)) out.push_back(v);
    }
    return out;
}

const std::array<Vec2, 22>& generic_outline() {
    static const std::array<Vec2, 22> points = [] {
        std::array<Vec2, 22> p{};
        for (std::size_t i = 0; i < k_stations.size(); ++i) {
            const float y = k_car_length * k_stations[i][0] - k_centre_below_nose;
            const float x = k_half_width * k_stations[i][1];
            p[i] = {x, y};
            p[21 - i] = {-x, y};
        }
        return p;
    }();
    return points;
}

std::vector<Vec2> placed(std::span<const Vec2> offsets, Vec2 origin) {
    std::vector<Vec2> out;
    out.reserve(offsets.size());
    for (Vec2 v : offsets) out.push_back({origin.x + v.x, origin.y + v.y});
    return out;
}

float section_strength(std::size_t k) { return std::max(0.75f - 0.16f * static_cast<float>(k), 0.0f); }

Cockpit generic_cockpit() {
    const float half = 0.132f * k_car_length;
    const float y0 = 0.30f * k_car_length;
    const float y1 = 0.66f * k_car_length;
    return {{-half, y0}, {half, y1}, y0 + 0.22f * (y1 - y0)};
}

std::array<WheelBox, 4> wheel_boxes(const CarShapeView* shape, CarFrame frame) {
    std::array<WheelBox, 4> boxes{{
        {{frame.cx - k_generic_wheel_x, frame.top + k_front_wheel_y}, k_wheel_across, k_wheel_along},
        {{frame.cx + k_generic_wheel_x, frame.top + k_front_wheel_y}, k_wheel_across, k_wheel_along},
        {{frame.cx - k_generic_wheel_x, frame.top + k_rear_wheel_y}, k_wheel_across, k_wheel_along},
        {{frame.cx + k_generic_wheel_x, frame.top + k_rear_wheel_y}, k_wheel_across, k_wheel_along},
    }};
    if (!uses_model_outline(shape) || !shape->wheels) return boxes;
    const float s = model_scale(shape->length_m);
    const Vec2 c = frame.centre();
    for (std::size_t i = 0; i < 4; ++i) {
        const ModelWheel& w = (*shape->wheels)[i];
        const Vec2 at = model_offset(w.at, s);
        boxes[i].centre = {c.x + at.x, c.y + at.y};
        if (w.radius_m && w.width_m) {
            boxes[i].across = *w.width_m * s;
            boxes[i].along = 2.0f * *w.radius_m * s;
        }
    }
    return boxes;
}

float steer_turn(float steer_angle) {
    if (std::isnan(steer_angle)) return 0.0f;
    return std::clamp(steer_angle, -1.0f, 1.0f) * k_steering_lock_rad;
}

Vec2 turned(Vec2 centre, Vec2 local, float a) {
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {centre.x + local.x * c - local.y * s, centre.y + local.x * s + local.y * c};
}

std::array<Vec2, 4> wheel_corners(const WheelBox& wheel, float a) {
    const float hw = wheel.across * 0.5f;
    const float hh = wheel.along * 0.5f;
    return {turned(wheel.centre, {-hw, -hh}, a), turned(wheel.centre, {hw, -hh}, a),
            turned(wheel.centre, {hw, hh}, a), turned(wheel.centre, {-hw, hh}, a)};
}

TreadMesh tread_mesh(const WheelBox& wheel, float a, float cx, ui::Rgba8 inner, ui::Rgba8 middle, ui::Rgba8 outer) {
    const float hw = wheel.across * 0.5f;
    const float hh = wheel.along * 0.5f;
    const bool left_of_centre = wheel.centre.x < cx;
    const ui::Rgba8 left_edge = left_of_centre ? outer : inner;
    const ui::Rgba8 right_edge = left_of_centre ? inner : outer;
    TreadMesh m;
    m.positions = {turned(wheel.centre, {-hw, -hh}, a), turned(wheel.centre, {-hw, hh}, a),
                   turned(wheel.centre, {0.0f, -hh}, a), turned(wheel.centre, {0.0f, hh}, a),
                   turned(wheel.centre, {hw, -hh}, a),   turned(wheel.centre, {hw, hh}, a)};
    m.colours = {left_edge, left_edge, middle, middle, right_edge, right_edge};
    return m;
}

float text_block_left(const WheelBox& wheel, float cx, float widest, float area_left, float area_right) {
    const float hw = wheel.across * 0.5f;
    if (wheel.centre.x < cx) return std::max(wheel.centre.x - hw - 10.0f - widest, area_left + 4.0f);
    return std::min(wheel.centre.x + hw + 10.0f, area_right - 4.0f - widest);
}

RevTone rev_tone(std::int32_t rpm, std::int32_t max_rpm) {
    if (max_rpm <= 0) return RevTone::Weak;
    const float q = std::max(static_cast<float>(rpm) / static_cast<float>(max_rpm), 0.0f);
    if (q > 0.97f) return RevTone::Alarm;
    if (q > 0.9f) return RevTone::Warning;
    return RevTone::Weak;
}

std::string revs_text(std::int32_t rpm) { return fmt::format("{} rpm", std::max(rpm, 0)); }

std::optional<std::string> revs_detail_text(std::int32_t max_rpm, std::int32_t engine_map) {
    std::string out;
    if (max_rpm > 0) out = fmt::format("of {}", max_rpm);
    if (engine_map > 0) {
        if (!out.empty()) out += "  ·  ";
        out += fmt::format("map {}", engine_map);
    }
    if (out.empty()) return std::nullopt;
    return out;
}

std::vector<std::string> revs_detail_lines(std::int32_t max_rpm, std::int32_t engine_map, float room,
                                           const std::function<float(std::string_view)>& width_of) {
    const std::optional<std::string> one = revs_detail_text(max_rpm, engine_map);
    if (!one) return {};
    if (max_rpm <= 0 || engine_map <= 0 || width_of(*one) <= room) return {*one};
    return {*revs_detail_text(max_rpm, 0), *revs_detail_text(0, engine_map)};
}

RollGauge roll_gauge(float roll_rad, float area_left, float area_bottom) {
    RollGauge g;
    g.centre = {area_left + 46.0f, area_bottom - 16.0f};
    const float dx = 26.0f * std::cos(roll_rad);
    const float dy = 26.0f * std::sin(roll_rad);
    g.tilt_from = {g.centre.x - dx, g.centre.y - dy};
    g.tilt_to = {g.centre.x + dx, g.centre.y + dy};
    g.level_from = {g.centre.x - 26.0f, g.centre.y};
    g.level_to = {g.centre.x + 26.0f, g.centre.y};
    g.caption = signed_fixed(roll_rad * k_deg_per_rad, 1) + "° roll";
    g.caption_centre = {g.centre.x, g.centre.y + 16.0f};
    return g;
}

std::string steering_caption(float steer_angle, const CarShapeView* shape_drawn) {
    const float degrees = (std::isnan(steer_angle) ? 0.0f : std::clamp(steer_angle, -1.0f, 1.0f)) * 25.0f;
    if (!uses_model_outline(shape_drawn)) {
        return signed_fixed(degrees, 0) + "° steering   ·   generic outline, this game ships no model";
    }
    return fmt::format("{}° steering   ·   {:.2f} × {:.2f} m", signed_fixed(degrees, 0), shape_drawn->length_m,
                       shape_drawn->width_m);
}

const std::vector<std::uint32_t>& OutlineTriangles::of(std::span<const Vec2> outline) {
    if (!built_ || !std::ranges::equal(outline, points_)) {
        points_.assign(outline.begin(), outline.end());
        triangles_ = ui::triangulate(outline);
        built_ = true;
        ++builds_;
    }
    return triangles_;
}

}  // namespace korvane::car
