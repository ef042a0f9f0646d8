// The car drawn from above, as numbers: outlines, the model transform, wheels and their turn,
// the tread mesh's sides, the wheel texts' clamp, revs, roll gauge, captions, the outline's triangles.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "screens/car/car_geometry.h"
#include "support/polygon_checks.h"

namespace korvane::car {
namespace {

using testing::expect_fills;

// Characters of UTF-8 text (the "·" is one).
std::size_t char_count(std::string_view t) {
    std::size_t n = 0;
    for (unsigned char c : t) n += (c & 0xC0) != 0x80;
    return n;
}

TEST(CarGeometry, GenericOutlineDownTheRightThenBackUpTheLeft) {
    const auto& o = generic_outline();
    const CarFrame frame{500.0f, 100.0f};
    const std::vector<Vec2> p = placed(o, frame.centre());
    // Station 1 at the nose, station 4 the widest, station 11 at the tail.
    EXPECT_NEAR(p[0].x, 500.0f + 56.76f * 0.52f, 1e-3f);
    EXPECT_NEAR(p[0].y, 100.0f, 1e-3f);
    EXPECT_NEAR(p[3].x, 556.76f, 1e-3f);
    EXPECT_NEAR(p[3].y, 100.0f + 258.0f * 0.15f, 1e-3f);
    EXPECT_NEAR(p[10].y, 358.0f, 1e-3f);
    EXPECT_NEAR(p[10].x, 500.0f + 56.76f * 0.66f, 1e-3f);
    for (std::size_t i = 0; i < 11; ++i) {
        EXPECT_NEAR(p[21 - i].x - 500.0f, -(p[i].x - 500.0f), 1e-4f) << i;
        EXPECT_FLOAT_EQ(p[21 - i].y, p[i].y) << i;
    }
    const Cockpit c = generic_cockpit();
    EXPECT_NEAR(c.min.x, -34.056f, 1e-3f);
    EXPECT_NEAR(c.max.x, 34.056f, 1e-3f);
    EXPECT_NEAR(c.min.y, 77.4f, 1e-3f);
    EXPECT_NEAR(c.max.y, 170.28f, 1e-3f);
    EXPECT_NEAR(c.windscreen_y, 97.8336f, 1e-3f);
}

TEST(CarGeometry, ModelPointsScaledMirroredAndRepeatsDropped) {
    EXPECT_NEAR(model_scale(4.6f), 56.087f, 1e-3f);
    EXPECT_FLOAT_EQ(model_scale(0.0f), 2580.0f);
    EXPECT_FLOAT_EQ(model_scale(std::nanf("")), 2580.0f);
    // The model's +x is the car's left, +y the nose: on the screen left and up.
    const Vec2 v = model_offset({1.0f, 2.0f}, 10.0f);
    EXPECT_FLOAT_EQ(v.x, -10.0f);
    EXPECT_FLOAT_EQ(v.y, -20.0f);
    const std::vector<ModelPoint> pts{{0, 1}, {0, 1}, {1, 0}, {0, -1}, {0, -1}, {0, 1}};
    const std::vector<Vec2> path = model_path(pts, 10.0f);
    EXPECT_EQ(path, (std::vector<Vec2>{{0, -10}, {-10, 0}, {0, 10}, {0, -10}}));

    std::vector<ModelPoint> outline(16, ModelPoint{0, 0});
    CarShapeView shape{outline, 4.6f, 2.0f, {}, std::nullopt};
    EXPECT_FALSE(uses_model_outline(nullptr));
    EXPECT_FALSE(uses_model_outline(&shape));
    outline.push_back({0, 0});
    shape.outline = outline;
    EXPECT_TRUE(uses_model_outline(&shape));
    EXPECT_EQ(section_strength(0), 0.75f);
    EXPECT_NEAR(section_strength(4), 0.11f, 1e-6f);
    EXPECT_EQ(section_strength(5), 0.0f);
    EXPECT_EQ(section_strength(9), 0.0f);
}

TEST(CarGeometry, WheelsAtTheGenericPlacesOrTheModels) {
    const CarFrame frame{400.0f, 21.0f};
    const auto generic = wheel_boxes(nullptr, frame);
    EXPECT_NEAR(generic[0].centre.x, 400.0f - 57.1728f, 1e-3f);
    EXPECT_NEAR(generic[1].centre.x, 400.0f + 57.1728f, 1e-3f);
    EXPECT_NEAR(generic[0].centre.y, 21.0f + 41.28f, 1e-3f);
    EXPECT_NEAR(generic[3].centre.y, 21.0f + 216.72f, 1e-3f);
    EXPECT_FLOAT_EQ(generic[2].across, 20.64f);
    EXPECT_FLOAT_EQ(generic[2].along, 38.7f);

    std::vector<ModelPoint> outline(20, ModelPoint{0.1f, 0.1f});
    std::array<ModelWheel, 4> wheels{{{{0.8f, 1.4f}, 0.33f, 0.3f},
                                      {{-0.8f, 1.4f}, 0.33f, 0.3f},
                                      {{0.8f, -1.3f}, std::nullopt, 0.3f},
                                      {{-0.8f, -1.3f}, 0.35f, std::nullopt}}};
    CarShapeView shape{outline, 4.6f, 2.0f, {}, wheels};
    const float s = model_scale(4.6f);
    const auto model = wheel_boxes(&shape, frame);
    EXPECT_NEAR(model[0].centre.x, 400.0f - 0.8f * s, 1e-3f);  // front-left on the left
    EXPECT_NEAR(model[0].centre.y, 21.0f + 129.0f - 1.4f * s, 1e-3f);
    EXPECT_NEAR(model[0].across, 0.3f * s, 1e-3f);
    EXPECT_NEAR(model[0].along, 0.66f * s, 1e-3f);
    EXPECT_FLOAT_EQ(model[2].across, 20.64f) << "a wheel without its radius";
    EXPECT_FLOAT_EQ(model[3].along, 38.7f) << "a wheel without its width";
    EXPECT_NEAR(model[3].centre.x, 400.0f + 0.8f * s, 1e-3f);

    shape.wheels.reset();
    EXPECT_NEAR(wheel_boxes(&shape, frame)[0].centre.x, 400.0f - 57.1728f, 1e-3f);
    // Wheels of a model whose outline is not drawn are not used either.
    shape.wheels = wheels;
    shape.outline = std::span(outline).first(16);
    EXPECT_NEAR(wheel_boxes(&shape, frame)[0].centre.x, 400.0f - 57.1728f, 1e-3f);
}

TEST(CarGeometry, SteeringTurnsTheFrontWheelsClockwiseForAPositiveInput) {
    EXPECT_FLOAT_EQ(steer_turn(1.4f), 0.4363323f);
    EXPECT_FLOAT_EQ(steer_turn(-0.4f), -0.4f * 0.4363323f);
    EXPECT_FLOAT_EQ(steer_turn(std::nanf("")), 0.0f);
    // The top of a wheel turned clockwise moves right; its right side moves down.
    const float a = steer_turn(1.0f);
    const Vec2 top = turned({100, 100}, {0, -10}, a);
    const Vec2 right = turned({100, 100}, {10, 0}, a);
    EXPECT_GT(top.x, 100.0f);
    EXPECT_GT(right.y, 100.0f);
    EXPECT_NEAR(top.x - 100.0f, 10.0f * std::sin(25.0f * std::numbers::pi_v<float> / 180.0f), 1e-4f);
    const auto corners = wheel_corners({{100, 100}, 20, 40}, 0.0f);
    EXPECT_EQ(corners[0], (Vec2{90, 80}));
    EXPECT_EQ(corners[2], (Vec2{110, 120}));
}

TEST(CarGeometry, TheTreadsInnerEdgeFacesTheCentreLine) {
    const ui::Rgba8 inner = ui::rgb(255, 0, 0), middle = ui::rgb(0, 255, 0), outer = ui::rgb(0, 0, 255);
    const float cx = 300.0f;
    const TreadMesh left = tread_mesh({{240, 100}, 20, 40}, 0.0f, cx, inner, middle, outer);
    const TreadMesh right = tread_mesh({{360, 100}, 20, 40}, 0.0f, cx, inner, middle, outer);
    EXPECT_EQ(left.positions[0], (Vec2{230, 80}));
    EXPECT_EQ(left.positions[1], (Vec2{230, 120}));
    EXPECT_EQ(left.positions[2], (Vec2{240, 80}));
    EXPECT_EQ(left.positions[5], (Vec2{250, 120}));
    for (std::size_t i : {0u, 1u}) {
        EXPECT_EQ(left.colours[i], outer);
        EXPECT_EQ(right.colours[i], inner);
    }
    for (std::size_t i : {2u, 3u}) {
        EXPECT_EQ(left.colours[i], middle);
        EXPECT_EQ(right.colours[i], middle);
    }
    for (std::size_t i : {4u, 5u}) {
        EXPECT_EQ(left.colours[i], inner);
        EXPECT_EQ(right.colours[i], outer);
    }
    EXPECT_EQ(TreadMesh::indices, (std::array<std::uint32_t, 12>{0, 1, 2, 1, 2, 3, 2, 3, 4, 3, 4, 5}));
    // Turned with the wheel.
    const TreadMesh turned_mesh = tread_mesh({{240, 100}, 20, 40}, 0.3f, cx, inner, middle, outer);
    EXPECT_EQ(turned_mesh.positions[2], turned({240, 100}, {0, -20}, 0.3f));
}

TEST(CarGeometry, WheelTextsBesideTheWheelAndInsideTheArea) {
    const WheelBox left{{200, 100}, 20, 40};
    const WheelBox right{{400, 100}, 20, 40};
    // Beside the wheel, 10 clear of it.
    EXPECT_FLOAT_EQ(text_block_left(left, 300, 60, 0, 600), 200 - 10 - 10 - 60);
    EXPECT_FLOAT_EQ(text_block_left(right, 300, 60, 0, 600), 400 + 10 + 10);
    // Near the area's edge the block stops 4 inside it, even over the wheel.
    EXPECT_FLOAT_EQ(text_block_left(left, 300, 60, 150, 600), 154);
    EXPECT_FLOAT_EQ(text_block_left(right, 300, 60, 0, 450), 450 - 4 - 60);
}

TEST(CarGeometry, RevsAndTheirColour) {
    const struct {
        std::int32_t rpm, max_rpm;
        RevTone tone;
    } cases[] = {
        {8400, 8500, RevTone::Alarm}, {7700, 8500, RevTone::Warning}, {7600, 8500, RevTone::Weak},
        {9000, 0, RevTone::Weak},     {-50, 8500, RevTone::Weak},     {8245, 8500, RevTone::Warning},
    };
    for (const auto& c : cases) EXPECT_EQ(rev_tone(c.rpm, c.max_rpm), c.tone) << c.rpm << " of " << c.max_rpm;
    EXPECT_EQ(revs_text(7210), "7210 rpm");
    EXPECT_EQ(revs_text(-3), "0 rpm");
    EXPECT_EQ(revs_detail_text(8500, 2), "of 8500  ·  map 2");
    EXPECT_EQ(revs_detail_text(8500, 0), "of 8500");
    EXPECT_EQ(revs_detail_text(0, 3), "map 3");

    // Wider than the outline: the two parts one under the other.
    const auto mono = [](std::string_view t) { return 6.6f * static_cast<float>(char_count(t)); };
    EXPECT_EQ(revs_detail_lines(8500, 1, k_revs_caption_room, mono), (std::vector<std::string>{"of 8500", "map 1"}));
    EXPECT_EQ(revs_detail_lines(8500, 1, 200.0f, mono), (std::vector<std::string>{"of 8500  ·  map 1"}));
    EXPECT_EQ(revs_detail_lines(8500, 0, k_revs_caption_room, mono), (std::vector<std::string>{"of 8500"}));
    EXPECT_TRUE(revs_detail_lines(0, 0, k_revs_caption_room, mono).empty());
    EXPECT_EQ(revs_detail_text(0, 0), std::nullopt);
}

TEST(CarGeometry, RollGaugeAndSteeringCaption) {
    const RollGauge g = roll_gauge(0.05f, 100, 400);
    EXPECT_EQ(g.caption, "+2.9° roll");
    EXPECT_EQ(g.centre, (Vec2{146, 384}));
    EXPECT_EQ(g.caption_centre, (Vec2{146, 400}));
    EXPECT_GT(g.tilt_to.y, g.centre.y) << "a positive roll tilts clockwise";
    EXPECT_NEAR(g.tilt_to.x - g.tilt_from.x, 52.0f * std::cos(0.05f), 1e-3f);
    EXPECT_EQ(g.level_from, (Vec2{120, 384}));
    EXPECT_EQ(roll_gauge(-0.1f, 0, 300).caption, "-5.7° roll");

    EXPECT_EQ(steering_caption(0.0f, nullptr), "+0° steering   ·   generic outline, this game ships no model");
    EXPECT_TRUE(steering_caption(1.4f, nullptr).starts_with("+25° steering   ·   generic"));
    EXPECT_TRUE(steering_caption(-0.4f, nullptr).starts_with("-10° steering   ·   generic"));
    std::vector<ModelPoint> outline(17, ModelPoint{0, 0});
    const CarShapeView shape{outline, 4.6f, 2.0f, {}, std::nullopt};
    EXPECT_EQ(steering_caption(0.0f, &shape), "+0° steering   ·   4.60 × 2.00 m");
}

TEST(CarGeometry, TheGenericOutlineIsFilledInEitherWinding) {
    std::vector<Vec2> generic(generic_outline().begin(), generic_outline().end());
    expect_fills(generic, ui::triangulate(generic));
    std::vector<Vec2> reversed(generic.rbegin(), generic.rend());
    expect_fills(reversed, ui::triangulate(reversed));
}

TEST(CarGeometry, TrianglesAreWorkedOutOncePerOutline) {
    OutlineTriangles cache;
    std::vector<Vec2> generic(generic_outline().begin(), generic_outline().end());
    for (int frame = 0; frame < 5; ++frame) cache.of(generic);
    EXPECT_EQ(cache.builds(), 1u);
    generic[3].x += 1.0f;
    EXPECT_EQ(cache.of(generic).size(), 60u);
    EXPECT_EQ(cache.builds(), 2u);
    generic.pop_back();
    cache.of(generic);
    EXPECT_EQ(cache.builds(), 3u);
}

}  // namespace
}  // namespace korvane::car
