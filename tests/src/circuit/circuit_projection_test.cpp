// The 3D circuit's projection: both cameras' formulas, the sampling of the line, road widths,
// the light on the surface, the lookup of a lap fraction and the holes behind the free camera.

#include "circuit/circuit_projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "src/circuit/circuit_fixtures.h"

namespace korvane::circuit {
namespace {

using testing::line_with_widths;
using testing::ring_line;
using testing::straight_line;

CameraKey orbit(float turn, float tip, float zoom = 1.0f) { return {CameraMode::Orbit, std::nullopt, turn, tip, zoom}; }

CameraKey free_at(Vec3 position, float yaw, float pitch) {
    FreeCamera cam;
    cam.position = position;
    cam.yaw = yaw;
    cam.pitch = pitch;
    return {CameraMode::Free, cam, 30.0f, 55.0f, 1.0f};
}

TEST(ProjectPoint, OrbitAndFreeCameraFormulas) {
    struct Case {
        CameraKey camera;
        Vec3 point;
        std::optional<Vec2> raw;
    };
    const Case cases[] = {
        // Straight above: x and z as they are, heights still lifted by 0.4 y.
        {orbit(0.0f, 0.0f), {10.0f, 5.0f, 20.0f}, Vec2{10.0f, 18.0f}},
        // Turned 90°: sx = −z, sy = x; tipped 90° flattens the depth away and lifts heights fully.
        {orbit(90.0f, 0.0f), {1.0f, 2.0f, 3.0f}, Vec2{-3.0f, 0.2f}},
        {orbit(0.0f, 90.0f), {1.0f, 2.0f, 3.0f}, Vec2{1.0f, -2.0f}},
        // Free camera at the origin looking along +z: (0.9 R / D, −0.9 U / D).
        {free_at({0, 0, 0}, 0.0f, 0.0f), {1.0f, 0.5f, 10.0f}, Vec2{0.09f, -0.045f}},
        // Heading 90° looks along +x: the same point ahead now lies at depth 1.
        {free_at({0, 0, 0}, 90.0f, 0.0f), {10.0f, 0.0f, -1.0f}, Vec2{0.09f, 0.0f}},
        // Just at the near plane it is drawn; nearer or behind it is not.
        {free_at({0, 0, 0}, 0.0f, 0.0f), {0.0f, 0.0f, 0.15f}, Vec2{0.0f, 0.0f}},
        {free_at({0, 0, 0}, 0.0f, 0.0f), {0.0f, 0.0f, 0.149f}, std::nullopt},
        {free_at({0, 0, 0}, 0.0f, 0.0f), {0.0f, 0.0f, -5.0f}, std::nullopt},
        // Pitched down 90°: a point below is straight ahead.
        {free_at({0, 10, 0}, 0.0f, -90.0f), {0.0f, 0.0f, 0.0f}, Vec2{0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const std::optional<Vec2> raw = project_raw(c.camera, c.point);
        ASSERT_EQ(raw.has_value(), c.raw.has_value()) << c.point.z;
        if (!raw) continue;
        EXPECT_NEAR(raw->x, c.raw->x, 1e-4f);
        EXPECT_NEAR(raw->y, c.raw->y, 1e-4f);
    }
    // The offset is (raw − centre) × scale, one scale for both axes.
    CircuitProjection p;
    p.camera = orbit(0.0f, 0.0f);
    p.centre = {5.0f, 6.0f};
    p.scale = 2.0f;
    const std::optional<Vec2> at = project_point(p, {10.0f, 5.0f, 20.0f});
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, 10.0f, 1e-4f);
    EXPECT_NEAR(at->y, 24.0f, 1e-4f);
}

TEST(BuildProjection, SamplesEveryStepthPointAndMeasuresHeightsFromTheLowest) {
    struct Case {
        std::size_t points;
        std::size_t sections;
    };
    for (const Case c : {Case{32, 32}, Case{600, 600}, Case{601, 301}, Case{1300, 434}, Case{5000, 556}}) {
        const auto line = ring_line(c.points, 200.0f, 20.0f);
        const CircuitProjection p = build_projection({line, nullptr, {}, orbit(30, 55), {800, 500}});
        EXPECT_EQ(p.road_sections.size(), c.sections) << c.points;
        EXPECT_EQ(p.distances.size(), c.sections);
        EXPECT_EQ(p.draw_order.size(), c.sections);
        EXPECT_FLOAT_EQ(p.distances[1], line[section_step(c.points)].distance);
    }
    // Heights: a line from 100 m to 120 m above sea level spans 0..1 with a range of 20 m; one that
    // is all NaN high counts as flat.
    auto line = ring_line(64, 200.0f, 20.0f);
    for (AiPoint& a : line) a.y += 100.0f;
    line[5].y = NAN;
    const CircuitProjection p = build_projection({line, nullptr, {}, orbit(30, 55), {800, 500}});
    EXPECT_NEAR(p.height_range, 20.0f, 1e-3f);
    EXPECT_FLOAT_EQ(p.road_sections[0].height, 0.0f);
    EXPECT_NEAR(p.road_sections[32].height, 1.0f, 1e-5f);
    EXPECT_NEAR(p.lap_length, line.back().distance, 1e-3f);
    // The orbit camera's fitted box leaves 20 points each side at zoom 1.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const ProjectedSection& s : p.road_sections) {
        for (Vec2 v : {s.outer_left, s.outer_right}) {
            x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
        }
    }
    EXPECT_TRUE(std::fabs((x1 - x0) - 760.0f) < 0.05f || std::fabs((y1 - y0) - 460.0f) < 0.05f);
    EXPECT_NEAR(x0 + x1, 0.0f, 0.05f);
    EXPECT_NEAR(y0 + y1, 0.0f, 0.05f);
}

TEST(RoadWidth, TheLinesOwnWidthElseTheMedianElseTwelveMetres) {
    // Widths at 0, 100, 200 and 300 m of a 300 m line; the point at 100 m carries none.
    const CircuitLine line = line_with_widths({{0, 10}, {100, 0}, {200, 14}, {300, 9}});
    EXPECT_FLOAT_EQ(default_road_width(&line), 10.0f);
    EXPECT_FLOAT_EQ(default_road_width(nullptr), 12.0f);
    const CircuitLine bare = line_with_widths({{0, 0}, {300, 0}});
    EXPECT_FLOAT_EQ(default_road_width(&bare), 12.0f);
    struct Case {
        float fraction;
        float width;
    };
    const Case cases[] = {
        {0.0f, 10.0f},
        {0.2f, 99.0f},   // 60 m: the first point not below is at 100 m, which carries none
        {0.5f, 14.0f},   // 150 m → the point at 200 m
        {0.9f, 9.0f},
        {1.25f, 99.0f},  // wrapped to 0.25
        {-0.5f, 14.0f},  // wrapped to 0.5
    };
    for (const Case c : cases) EXPECT_FLOAT_EQ(road_width_at(&line, c.fraction, 99.0f), c.width) << c.fraction;
    const CircuitLine one = line_with_widths({{0, 10}});
    EXPECT_FLOAT_EQ(road_width_at(&one, 0.0f, 99.0f), 99.0f);

    // On the screen: a straight seen from straight above is as wide as its road.
    const auto straight = straight_line(40);
    for (const CircuitLine* l : {static_cast<const CircuitLine*>(nullptr), &bare}) {
        const CircuitProjection p = build_projection({straight, l, {}, orbit(0, 0), {400, 400}});
        const ProjectedSection& s = p.road_sections[10];
        EXPECT_NEAR(std::hypot(s.left_edge.x - s.right_edge.x, s.left_edge.y - s.right_edge.y), 12.0f * p.scale, 1e-3f);
        EXPECT_NEAR(std::hypot(s.outer_left.x - s.outer_right.x, s.outer_left.y - s.outer_right.y),
                    2.1f * 12.0f * p.scale, 1e-3f);
    }
}

TEST(SurfaceShade, LightFromAboveTheFrontAndNeverBelowAQuarter) {
    struct Case {
        Vec3 previous;
        Vec3 next;
        float shade;
    };
    const Case cases[] = {
        {{0, 0, -1}, {0, 0, 1}, 0.3f + 0.7f * 0.6691f},  // flat
        {{0, 0, 0}, {0, 0, 0}, 0.3f + 0.7f * 0.6691f},    // no direction: still flat
        {{0, 0, -1}, {0, 200, 1}, 0.25f},                 // a wall facing away from the light
    };
    for (const Case& c : cases) EXPECT_NEAR(surface_shade(c.previous, c.next), c.shade, 1e-4f);
    // A slope turned toward the light is brighter than flat ground.
    EXPECT_GT(surface_shade({0, 1, -1}, {0, -1, 1}), surface_shade({0, 0, -1}, {0, 0, 1}));
}

TEST(CircuitPointAt, InterpolatesBetweenTheSectionsAroundTheFraction) {
    CircuitProjection p;
    p.lap_length = 300.0f;
    p.distances = {0.0f, 100.0f, 200.0f};
    p.road_sections.resize(3);
    for (std::size_t i = 0; i < 3; ++i) {
        p.road_sections[i].centre = {static_cast<float>(i) * 10.0f, 0.0f};
        p.road_sections[i].height = static_cast<float>(i) * 0.5f;
    }
    struct Case {
        float fraction;
        float x;
        float height;
    };
    const Case cases[] = {{0.0f, 0.0f, 0.0f},  {0.25f, 7.5f, 0.375f}, {1.0f / 3.0f, 10.0f, 0.5f},
                          {0.5f, 15.0f, 0.75f}, {0.9f, 20.0f, 1.0f},   {-1.0f, 0.0f, 0.0f}, {7.0f, 20.0f, 1.0f}};
    for (const Case c : cases) {
        const auto at = circuit_point_at(p, c.fraction);
        ASSERT_TRUE(at) << c.fraction;
        EXPECT_NEAR(at->first.x, c.x, 1e-3f) << c.fraction;
        EXPECT_NEAR(at->second, c.height, 1e-4f) << c.fraction;
    }
    EXPECT_EQ(section_at(p, 0.5f), 2u);
    EXPECT_EQ(section_at(p, 0.9f), 2u);
    EXPECT_EQ(section_at(p, 0.0f), 0u);
    p.road_sections[1].visible = false;
    EXPECT_FALSE(circuit_point_at(p, 0.5f));
    EXPECT_TRUE(circuit_point_at(p, 0.9f));
    EXPECT_FALSE(circuit_point_at(CircuitProjection{}, 0.5f));
    EXPECT_FALSE(section_at(CircuitProjection{}, 0.5f));
}

TEST(BuildProjection, SectionsBehindTheFreeCameraLeaveHolesNotStretchedTriangles) {
    // A ring of 200 m radius seen from its own first point, looking along the road.
    const auto line = ring_line(120);
    const CircuitProjection p = build_projection({line, nullptr, {}, free_at({0, 3, 0}, 90.0f, -4.0f), {800, 500}});
    ASSERT_EQ(p.road_sections.size(), 120u);
    std::size_t hidden = 0;
    for (const ProjectedSection& s : p.road_sections) {
        hidden += s.visible ? 0 : 1;
        EXPECT_GE(s.fog, 0.0f);
        EXPECT_LE(s.fog, 1.0f);
    }
    EXPECT_GT(hidden, 10u);
    EXPECT_LT(hidden, 110u);
    std::vector<std::uint32_t> triangles;
    circuit_triangles(triangles, p, p.road_sections.size());
    ASSERT_FALSE(triangles.empty());
    for (std::uint32_t v : triangles) EXPECT_TRUE(p.road_sections[v / 2].visible) << v;
    // Back to front: the fog never grows along the draw order.
    for (std::size_t i = 1; i < p.draw_order.size(); ++i) {
        EXPECT_GE(p.road_sections[p.draw_order[i - 1]].fog, p.road_sections[p.draw_order[i]].fog);
    }
    // The free camera's scale is half the view's height times the zoom, about the middle.
    EXPECT_FLOAT_EQ(p.scale, 250.0f);
    EXPECT_EQ(p.centre, (Vec2{0.0f, 0.0f}));
}

TEST(BuildProjection, APointJustBehindTheNearPlaneIsPulledToItAlongTheRoad) {
    // A straight along +z; the camera stands over point 5 looking along the road, so point 5 is
    // at depth 0 and point 6 at depth 1: point 5 moves about 0.15 m ahead and its section shows.
    const auto line = straight_line(40);
    const CameraKey cam = free_at({0, 0, 5.0f}, 0.0f, 0.0f);
    const CircuitProjection p = build_projection({line, nullptr, {}, cam, {800, 500}});
    EXPECT_TRUE(p.road_sections[5].visible);
    EXPECT_FALSE(p.road_sections[4].visible);
    EXPECT_TRUE(p.road_sections[6].visible);
    std::vector<std::uint32_t> triangles;
    circuit_triangles(triangles, p, p.road_sections.size());
    EXPECT_EQ(triangles.size() % 6, 0u);
}

TEST(CircuitTriangles, TwoPerPairOfVisibleSectionsClosingTheLoop) {
    CircuitProjection p;
    p.road_sections.resize(4);
    p.draw_order = {0, 1, 2, 3};
    std::vector<std::uint32_t> t;
    circuit_triangles(t, p, 4);
    EXPECT_EQ(t, (std::vector<std::uint32_t>{0, 1, 2, 1, 2, 3, 2, 3, 4, 3, 4, 5, 4, 5, 6, 5, 6, 7, 6, 7, 0, 7, 0, 1}));
    p.road_sections[2].visible = false;
    t.clear();
    circuit_triangles(t, p, 4);
    EXPECT_EQ(t, (std::vector<std::uint32_t>{0, 1, 2, 1, 2, 3, 6, 7, 0, 7, 0, 1}));
    // A point-to-point road ends where it ends: nothing joins its last section to its first.
    p.road_sections[2].visible = true;
    p.closed = false;
    t.clear();
    circuit_triangles(t, p, 4);
    EXPECT_EQ(t, (std::vector<std::uint32_t>{0, 1, 2, 1, 2, 3, 2, 3, 4, 3, 4, 5, 4, 5, 6, 5, 6, 7}));
}

}  // namespace
}  // namespace korvane::circuit
