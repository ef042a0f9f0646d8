#pragma once

// The 3D circuit projected on the processor: the road's cross-sections along the AI line seen
// through the orbit camera (turned, tipped, zoomed, fitted to the view) or the free camera
// (a pinhole at a position with a heading and a pitch). No window needed; the CIRCUIT tab
// paints what this works out as triangle meshes, back to front, without a depth buffer.
//
//   CircuitProjection p = build_projection({ai_line, line, pit_lane, camera, {w, h}});
//   if (auto at = circuit_point_at(p, 0.25f)) mark(at->first);

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "games/content.h"
#include "ui/triangulate.h"

namespace korvane::circuit {

using ui::Vec2;

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;  // up
    float z = 0.0f;

    friend constexpr bool operator==(Vec3, Vec3) = default;
};

enum class CameraMode : std::uint8_t { Orbit = 0, Free = 1 };

struct FreeCamera {
    Vec3 position;       // metres
    float yaw = 0.0f;    // degrees, 0..360
    float pitch = 0.0f;  // degrees, −85..85, negative looks down
    Vec3 velocity;       // metres a second

    friend bool operator==(const FreeCamera&, const FreeCamera&) = default;
};

// Everything a projection depends on besides the track: when any of it changes the projection
// is made again.
struct CameraKey {
    CameraMode camera = CameraMode::Orbit;
    std::optional<FreeCamera> free;  // present exactly while `camera` is Free
    float turn = 30.0f;              // orbit: degrees about the vertical
    float tip = 55.0f;               // orbit: degrees away from straight down
    float zoom = 1.0f;

    friend bool operator==(const CameraKey&, const CameraKey&) = default;
};

// Sections (and thinned laps) are at most this many.
inline constexpr std::size_t k_max_sections = 600;
// The road's width when the track's files give none, metres.
inline constexpr float k_default_road_width = 12.0f;
// A free-camera point nearer than this (depth, metres) is not drawn.
inline constexpr float k_near_plane = 0.15f;

// ceiling(n / 600), at least 1.
std::size_t section_step(std::size_t count);

// One cross-section of the road as screen offsets from the view's centre, y down.
struct ProjectedSection {
    Vec2 centre;
    Vec2 left_edge;
    Vec2 right_edge;
    Vec2 outer_left;   // 2.1 half-widths out
    Vec2 outer_right;
    Vec2 ground;       // straight below the centre at height 0
    float height = 0.0f;  // 0..1 of the height range
    float shade = 1.0f;   // 0.25..1
    float fog = 0.0f;     // 0..1, free camera only
    bool visible = true;  // every point above lies in front of the camera
};

// A camera's angles as sines and cosines, worked out once for all the points it projects.
struct CameraBasis {
    bool free = false;
    Vec3 position;  // free camera
    float sin_a = 0.0f, cos_a = 1.0f;  // turn, or the free camera's yaw
    float sin_b = 0.0f, cos_b = 1.0f;  // tip, or the free camera's pitch
};
CameraBasis camera_basis(const CameraKey& camera);
std::optional<Vec2> project_raw(const CameraBasis& basis, Vec3 point);
// Depth of a point in front of the free camera (negative behind it).
float free_depth(const CameraBasis& basis, Vec3 point);

struct CircuitProjection {
    std::vector<std::uint32_t> draw_order;  // back to front
    std::vector<ProjectedSection> road_sections;
    std::vector<float> distances;  // metres along the line, one per section
    std::vector<Vec2> pit_lane;    // the points that project
    CameraKey camera;
    Vec2 centre;     // projection-plane point at the view's centre
    Vec2 view_size;  // points
    float scale = 1.0f;  // points per projected unit
    float lap_length = 1.0f;
    float height_range = 0.0f;  // metres
    CameraBasis basis;          // of `camera`
    bool closed = true;         // the road's last section joins its first
};

struct ProjectionInput {
    std::span<const AiPoint> ai_line;
    const CircuitLine* circuit_line = nullptr;  // widths; none gives the default everywhere
    std::span<const std::array<float, 2>> pit_lane;
    CameraKey camera;
    Vec2 view_size;
    bool closed = true;  // false: a point-to-point line, whose ends are not joined
};

CircuitProjection build_projection(const ProjectionInput& input);

// Whether `projection` was made for this camera and view size.
bool projection_matches(const CircuitProjection& projection, const CameraKey& camera, Vec2 view_size);

// The camera's own plane coordinates before fitting (centre 0, scale 1); none for a free-camera
// point closer than the near plane or behind it.
std::optional<Vec2> project_raw(const CameraKey& camera, Vec3 point);

// A world point (y measured from the projection's lowest sampled point) as a screen offset.
std::optional<Vec2> project_point(const CircuitProjection& projection, Vec3 point);

// The road's centre and height (0..1) at a lap fraction, between the two sections around it;
// none when either is not visible or there are no sections.
std::optional<std::pair<Vec2, float>> circuit_point_at(const CircuitProjection& projection, float fraction);

// Index of the first section whose distance is not below fraction × lap length, clamped to the
// last; none without sections.
std::optional<std::size_t> section_at(const CircuitProjection& projection, float fraction);

// For each index b of draw order with c = (b + 1) mod n, both visible: (2b, 2b+1, 2c) and
// (2b+1, 2c, 2c+1), appended. A mesh holds two vertices per section in section order.
void circuit_triangles(std::vector<std::uint32_t>& out, const CircuitProjection& projection, std::size_t count);

// The median of left + right over the points that carry widths, or 12 m.
float default_road_width(const CircuitLine* line);
// Width at a lap fraction: that circuit-line point's own when it carries widths, else the default.
float road_width_at(const CircuitLine* line, float fraction, float default_width);

// Light on the surface at a point from its neighbours along the line, 0.25..1.
float surface_shade(Vec3 previous, Vec3 next);

}  // namespace korvane::circuit
