#include "circuit/circuit_projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "live/road_edge.h"

namespace korvane::circuit {
namespace {

constexpr float k_degrees = std::numbers::pi_v<float> / 180.0f;
constexpr float k_tiny = 1.19e-7f;
// Outer edges (the run-off the surface mesh covers) stand this many half-widths out.
constexpr float k_outer = 2.1f;
constexpr float k_fog_distance = 760.0f;

float wrap_unit(float f) {
    if (!std::isfinite(f)) return 0.0f;
    f = std::fmod(f, 1.0f);
    return f < 0.0f ? f + 1.0f : f;
}

float length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

Vec3 toward(Vec3 a, Vec3 b, float t) { return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)}; }

Vec2 offset(Vec2 raw, Vec2 centre, float scale) { return {(raw.x - centre.x) * scale, (raw.y - centre.y) * scale}; }

// A point behind the free camera's near plane moved along the road toward a neighbour in front
// of it, so the section ends at the plane instead of vanishing.
Vec3 pulled_to_near_plane(const CameraBasis& cam, Vec3 point, Vec3 next, Vec3 previous) {
    const float d = free_depth(cam, point);
    if (d >= k_near_plane) return point;
    std::optional<Vec3> best;
    float best_depth = 0.0f;
    for (Vec3 neighbour : {next, previous}) {
        const float dn = free_depth(cam, neighbour);
        if (!(dn >= k_near_plane)) continue;
        const float t = std::clamp((k_near_plane - d) / (dn - d) + 0.001f, 0.0f, 1.0f);
        const Vec3 moved = toward(point, neighbour, t);
        const float depth = free_depth(cam, moved);
        if (!best || depth > best_depth) best = moved, best_depth = depth;
    }
    return best.value_or(point);
}

struct Sampled {
    std::vector<Vec3> points;
    std::vector<float> distances;
    float lowest = 0.0f;
    float highest = 0.0f;
};

Sampled sample_line(std::span<const AiPoint> line) {
    Sampled s;
    const std::size_t step = section_step(line.size());
    bool any = false;
    for (std::size_t i = 0; i < line.size(); i += step) {
        const AiPoint& a = line[i];
        s.points.push_back({a.x, a.y, a.z});
        s.distances.push_back(a.distance);
        if (std::isnan(a.y)) continue;
        s.lowest = any ? std::min(s.lowest, a.y) : a.y;
        s.highest = any ? std::max(s.highest, a.y) : a.y;
        any = true;
    }
    for (Vec3& p : s.points) p.y -= s.lowest;
    return s;
}

void fit(CircuitProjection& p) {
    const float w = p.view_size.x, h = p.view_size.y;
    if (p.camera.camera == CameraMode::Free) {
        p.centre = {0.0f, 0.0f};
        p.scale = std::max(h, 1.0f) / 2.0f * p.camera.zoom;
        return;
    }
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    auto grow = [&](Vec2 v) {
        x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
    };
    for (const ProjectedSection& s : p.road_sections) {
        if (s.visible) grow(s.outer_left), grow(s.outer_right);
    }
    for (Vec2 v : p.pit_lane) grow(v);
    if (!(x0 <= x1) || !(y0 <= y1)) x0 = x1 = y0 = y1 = 0.0f;
    p.scale = std::min((w - 40.0f) / std::max(x1 - x0, 1.0f), (h - 40.0f) / std::max(y1 - y0, 1.0f)) * p.camera.zoom;
    p.centre = {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
}

}  // namespace

std::size_t section_step(std::size_t count) { return std::max<std::size_t>(1, (count + k_max_sections - 1) / k_max_sections); }

CameraBasis camera_basis(const CameraKey& camera) {
    CameraBasis b;
    const bool free = camera.camera == CameraMode::Free && camera.free;
    const float a = (free ? camera.free->yaw : camera.turn) * k_degrees;
    const float c = (free ? camera.free->pitch : camera.tip) * k_degrees;
    b.free = free;
    if (free) b.position = camera.free->position;
    b.sin_a = std::sin(a), b.cos_a = std::cos(a), b.sin_b = std::sin(c), b.cos_b = std::cos(c);
    return b;
}

float free_depth(const CameraBasis& b, Vec3 p) {
    const float dx = p.x - b.position.x, dy = p.y - b.position.y, dz = p.z - b.position.z;
    return dy * b.sin_b + (dx * b.sin_a + dz * b.cos_a) * b.cos_b;
}

std::optional<Vec2> project_raw(const CameraBasis& b, Vec3 p) {
    if (b.free) {
        const float dx = p.x - b.position.x, dy = p.y - b.position.y, dz = p.z - b.position.z;
        const float forward = dx * b.sin_a + dz * b.cos_a;
        const float depth = free_depth(b, p);
        if (!(depth >= k_near_plane)) return std::nullopt;
        const float up = dy * b.cos_b - forward * b.sin_b;
        const float right = dx * b.cos_a - dz * b.sin_a;
        return Vec2{0.9f * right / depth, -0.9f * up / depth};
    }
    const float along = p.x * b.sin_a + p.z * b.cos_a;
    return Vec2{p.x * b.cos_a - p.z * b.sin_a, along * b.cos_b - p.y * (1.0f - 0.6f * b.cos_b)};
}

std::optional<Vec2> project_raw(const CameraKey& camera, Vec3 p) { return project_raw(camera_basis(camera), p); }

std::optional<Vec2> project_point(const CircuitProjection& projection, Vec3 point) {
    const std::optional<Vec2> raw = project_raw(projection.basis, point);
    if (!raw) return std::nullopt;
    return offset(*raw, projection.centre, projection.scale);
}

float surface_shade(Vec3 previous, Vec3 next) {
    const float dx = next.x - previous.x, dy = next.y - previous.y, dz = next.z - previous.z;
    const float l = std::max(std::hypot(dx, dz), k_tiny);
    Vec3 n{-dy * dx, l * l, -dy * dz};
    const float len = length(n);
    if (len > 0.0f) n = {n.x / len, n.y / len, n.z / len};
    const float light = std::max(0.0f, n.x * -0.4269f + n.y * 0.6691f + n.z * 0.6087f);
    return std::clamp(0.3f * (0.5f + 0.5f * n.y) + 0.7f * light, 0.25f, 1.0f);
}

float default_road_width(const CircuitLine* line) {
    if (line == nullptr) return k_default_road_width;
    return median_road_width(line->points).value_or(k_default_road_width);
}

float road_width_at(const CircuitLine* line, float fraction, float default_width) {
    if (line == nullptr || line->points.size() < 2 || !(line->points.back().distance > 0.0f)) return default_width;
    const auto& points = line->points;
    const float target = wrap_unit(fraction) * points.back().distance;
    auto it = std::ranges::lower_bound(points, target, {}, &CircuitPoint::distance);
    if (it == points.end()) it = points.end() - 1;
    const float width = it->w1 + it->w2;
    return it->has_widths == 1 && std::isfinite(width) ? width : default_width;
}

CircuitProjection build_projection(const ProjectionInput& in) {
    CircuitProjection p;
    p.camera = in.camera;
    p.basis = camera_basis(in.camera);
    p.view_size = in.view_size;
    p.closed = in.closed;
    if (in.ai_line.empty()) return p;
    Sampled s = sample_line(in.ai_line);
    p.height_range = s.highest - s.lowest;
    const float divisor = std::max(1.0f, p.height_range);
    p.lap_length = std::max(1.0f, s.distances.back());
    const std::size_t m = s.points.size();
    // Round a loop each point's neighbours wrap; the ends of an open line have one each.
    const auto before = [&](std::size_t i) { return !in.closed && i == 0 ? i : (i + m - 1) % m; };
    const auto after = [&](std::size_t i) { return !in.closed && i + 1 == m ? i : (i + 1) % m; };

    const bool free = in.camera.camera == CameraMode::Free && in.camera.free;
    if (free) {
        std::vector<Vec3> moved(m);
        for (std::size_t i = 0; i < m; ++i) {
            moved[i] = pulled_to_near_plane(p.basis, s.points[i], s.points[after(i)], s.points[before(i)]);
        }
        s.points = std::move(moved);
    }

    const float default_width = default_road_width(in.circuit_line);
    p.road_sections.resize(m);
    for (std::size_t i = 0; i < m; ++i) {
        const Vec3 c = s.points[i];
        const Vec3 prev = s.points[before(i)];
        const Vec3 next = s.points[after(i)];
        const float dx = next.x - prev.x, dz = next.z - prev.z;
        const float l = std::max(std::hypot(dx, dz), k_tiny);
        const float nx = -dz / l, nz = dx / l;
        const float h = road_width_at(in.circuit_line, s.distances[i] / p.lap_length, default_width) * 0.5f;
        auto side = [&](float k) { return Vec3{c.x + k * h * nx, c.y, c.z + k * h * nz}; };

        ProjectedSection& out = p.road_sections[i];
        const CameraBasis& b = p.basis;
        const std::optional<Vec2> centre = project_raw(b, c);
        const std::optional<Vec2> ends[] = {project_raw(b, side(1.0f)), project_raw(b, side(-1.0f)),
                                            project_raw(b, side(k_outer)), project_raw(b, side(-k_outer)),
                                            project_raw(b, {c.x, 0.0f, c.z})};
        out.centre = centre.value_or(Vec2{});
        out.visible = centre.has_value();
        Vec2* slots[] = {&out.left_edge, &out.right_edge, &out.outer_left, &out.outer_right, &out.ground};
        for (std::size_t k = 0; k < 5; ++k) {
            *slots[k] = ends[k].value_or(out.centre);
            out.visible = out.visible && ends[k].has_value();
        }
        out.height = c.y / divisor;
        out.shade = surface_shade(prev, next);
        if (free) {
            const Vec3 to{c.x - in.camera.free->position.x, c.y - in.camera.free->position.y,
                          c.z - in.camera.free->position.z};
            out.fog = std::min(1.0f, length(to) / k_fog_distance);
        }
    }
    for (const auto& xz : in.pit_lane) {
        if (const std::optional<Vec2> v = project_raw(p.basis, {xz[0], 0.0f, xz[1]})) p.pit_lane.push_back(*v);
    }
    fit(p);

    p.draw_order.resize(m);
    for (std::size_t i = 0; i < m; ++i) p.draw_order[i] = static_cast<std::uint32_t>(i);
    std::ranges::stable_sort(p.draw_order, [&](std::uint32_t a, std::uint32_t b) {
        return p.road_sections[a].fog > p.road_sections[b].fog;
    });
    for (ProjectedSection& sec : p.road_sections) {
        for (Vec2* v : {&sec.centre, &sec.left_edge, &sec.right_edge, &sec.outer_left, &sec.outer_right, &sec.ground}) {
            *v = offset(*v, p.centre, p.scale);
        }
    }
    for (Vec2& v : p.pit_lane) v = offset(v, p.centre, p.scale);
    p.distances = std::move(s.distances);
    return p;
}

bool projection_matches(const CircuitProjection& projection, const CameraKey& camera, Vec2 view_size) {
    return projection.camera == camera && projection.view_size == view_size;
}

std::optional<std::size_t> section_at(const CircuitProjection& projection, float fraction) {
    const std::vector<float>& d = projection.distances;
    if (d.empty()) return std::nullopt;
    const float f = std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, 1.0f);
    const auto found = static_cast<std::size_t>(std::ranges::lower_bound(d, f * projection.lap_length) - d.begin());
    return std::min(found, d.size() - 1);
}

std::optional<std::pair<Vec2, float>> circuit_point_at(const CircuitProjection& projection, float fraction) {
    const std::vector<float>& d = projection.distances;
    if (d.empty() || projection.road_sections.size() != d.size()) return std::nullopt;
    const float f = std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, 1.0f);
    const float at = f * projection.lap_length;
    const auto found = static_cast<std::size_t>(std::ranges::lower_bound(d, at) - d.begin());
    const std::size_t last = d.size() - 1;
    const std::size_t i1 = std::min(found, last);
    const std::size_t i0 = found == 0 ? 0 : std::min(found - 1, last);
    const ProjectedSection& a = projection.road_sections[i0];
    const ProjectedSection& b = projection.road_sections[i1];
    if (!a.visible || !b.visible) return std::nullopt;
    const float t = d[i1] > d[i0] ? (at - d[i0]) / (d[i1] - d[i0]) : 0.0f;
    return std::pair{Vec2{a.centre.x + t * (b.centre.x - a.centre.x), a.centre.y + t * (b.centre.y - a.centre.y)},
                     a.height + t * (b.height - a.height)};
}

void circuit_triangles(std::vector<std::uint32_t>& out, const CircuitProjection& projection, std::size_t count) {
    if (count == 0 || projection.road_sections.size() < count) return;
    for (std::uint32_t b : projection.draw_order) {
        if (b >= count || (!projection.closed && b + 1 == count)) continue;
        const auto c = static_cast<std::uint32_t>((b + 1) % count);
        if (!projection.road_sections[b].visible || !projection.road_sections[c].visible) continue;
        out.insert(out.end(), {2 * b, 2 * b + 1, 2 * c, 2 * b + 1, 2 * c, 2 * c + 1});
    }
}

}  // namespace korvane::circuit
