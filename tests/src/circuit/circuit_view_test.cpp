// The CIRCUIT tab's controls without a window: colour and detail choices, the orbit and free
// cameras' drags, entering and leaving the free camera, flying it over the frame time, the
// view's height and the best lap's refresh.

#include "circuit/circuit_view.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "src/circuit/circuit_fixtures.h"

namespace korvane::circuit {
namespace {

TEST(CircuitControls, ColourByTogglesToNothingAndNothingThenAChoiceSelectsIt) {
    CircuitView view = fresh_circuit_view();
    EXPECT_TRUE(view.against_best.has_value());
    EXPECT_EQ(view.colour_by, ColourBy::AgainstBest);
    EXPECT_EQ(view.how_much, HowMuch::Full);
    struct Step {
        ColourBy click;
        ColourBy after;
    };
    const Step steps[] = {
        {ColourBy::Speed, ColourBy::Speed},       {ColourBy::Speed, ColourBy::Nothing},
        {ColourBy::Nothing, ColourBy::Nothing},   {ColourBy::Speed, ColourBy::Speed},
        {ColourBy::Gear, ColourBy::Gear},         {ColourBy::AgainstBest, ColourBy::AgainstBest},
        {ColourBy::AgainstBest, ColourBy::Nothing},
    };
    for (const Step s : steps) {
        click_colour_by(view, s.click);
        EXPECT_EQ(view.colour_by, s.after);
    }
}

TEST(CircuitControls, DragsTurnTipAndLookWithinTheirRanges) {
    struct Case {
        float turn, tip;
        Vec2 drag;
        float turn_after, tip_after;
    };
    const Case orbit[] = {
        {30.0f, 55.0f, {100.0f, 0.0f}, 70.0f, 55.0f},    // 100 points right: 40° more
        {30.0f, 55.0f, {0.0f, -100.0f}, 30.0f, 85.0f},   // upward adds 30°, never past 85
        {30.0f, 40.0f, {0.0f, -100.0f}, 30.0f, 70.0f},
        {10.0f, 10.0f, {-100.0f, 100.0f}, 330.0f, 0.0f},  // back round through 0; never below straight down
        {350.0f, 0.0f, {50.0f, 0.0f}, 10.0f, 0.0f},
    };
    for (const Case& c : orbit) {
        CircuitView view;
        view.turn = c.turn;
        view.tip = c.tip;
        drag_camera(view, c.drag);
        EXPECT_NEAR(view.turn, c.turn_after, 1e-3f);
        EXPECT_NEAR(view.tip, c.tip_after, 1e-3f);
    }
    CircuitView view;
    view.points = {{0, 0, 0}};
    toggle_free_camera(view);
    view.free->yaw = 10.0f;
    drag_camera(view, {100.0f, -1000.0f});  // yaw 10 − 18 wraps, pitch held at 85
    EXPECT_NEAR(view.free->yaw, 352.0f, 1e-3f);
    EXPECT_FLOAT_EQ(view.free->pitch, 85.0f);
    drag_camera(view, {0.0f, 2000.0f});
    EXPECT_FLOAT_EQ(view.free->pitch, -85.0f);
    EXPECT_FLOAT_EQ(view.turn, 30.0f);  // the orbit camera is left alone
}

TEST(CircuitControls, FreeCameraStartsAboveTheFirstPointAndPutItBackRestoresTheOrbit) {
    struct Case {
        std::size_t points;
        float yaw;
    };
    for (const Case c : {Case{5, 0.0f}, Case{100, 0.0f}, Case{0, 0.0f}}) {
        CircuitView view;
        // A ring that starts heading along +x: its ninth point lies ahead and a little to the left.
        for (const AiPoint& a : testing::ring_line(c.points == 0 ? 1 : c.points, 200.0f)) view.points.push_back({a.x, a.y + 7.0f, a.z});
        if (c.points == 0) view.points.clear();
        toggle_free_camera(view);
        ASSERT_EQ(view.camera, CameraMode::Free);
        ASSERT_TRUE(view.free);
        EXPECT_EQ(view.free->velocity, (Vec3{}));
        if (c.points == 0) {
            EXPECT_EQ(view.free->position, (Vec3{0, 3, 0}));
            EXPECT_FLOAT_EQ(view.free->yaw, 0.0f);
            EXPECT_FLOAT_EQ(view.free->pitch, -5.0f);
            continue;
        }
        EXPECT_EQ(view.free->position, (Vec3{view.points[0].x, view.points[0].y + 3.0f, view.points[0].z}));
        EXPECT_FLOAT_EQ(view.free->pitch, -4.0f);
        if (c.points == 5) {
            EXPECT_FLOAT_EQ(view.free->yaw, 0.0f);  // too few points to face anything
        } else {
            const Vec3 k = view.points[8];
            EXPECT_NEAR(view.free->yaw, std::atan2(k.x, k.z) * 180.0f / 3.14159265f, 1e-3f);
            EXPECT_GT(view.free->yaw, 0.0f);  // not the first point's own heading of 0
        }
    }
    CircuitView view;
    view.points = {{5, 1, 5}};
    view.turn = 200.0f;
    view.zoom = 3.0f;
    toggle_free_camera(view);
    view.free->position = {90, 90, 90};
    put_it_back(view);
    EXPECT_EQ(view.camera, CameraMode::Orbit);
    EXPECT_FALSE(view.free);
    EXPECT_FLOAT_EQ(view.turn, 30.0f);
    EXPECT_FLOAT_EQ(view.tip, 55.0f);
    EXPECT_FLOAT_EQ(view.zoom, 1.0f);
    toggle_free_camera(view);  // afresh above the first point
    EXPECT_EQ(view.free->position, (Vec3{5, 4, 5}));
    toggle_free_camera(view);  // and out again
    EXPECT_EQ(view.camera, CameraMode::Orbit);
    EXPECT_FALSE(view.free);
    toggle_free_camera(view);
    from_above(view);
    EXPECT_EQ(view.camera, CameraMode::Orbit);
    EXPECT_FALSE(view.free);
    EXPECT_FLOAT_EQ(view.tip, 0.0f);
}

float speed_of(const FreeCamera& c) {
    return std::sqrt(c.velocity.x * c.velocity.x + c.velocity.y * c.velocity.y + c.velocity.z * c.velocity.z);
}

TEST(FreeCameraFlight, EasesTowardTheKeysWithA016SecondTimeConstant) {
    FreeCamera cam;
    cam.position = {0, 500, 0};  // far above anything, so the ground plays no part
    FlyKeys keys;
    keys.forward = true;
    keys.fast = true;
    // One step of 0.16 s covers 1 − 1/e of the way; the frame time is held at 0.1 s.
    fly_free_camera(cam, keys, 0.1f, {});
    EXPECT_NEAR(speed_of(cam), 260.0f * (1.0f - std::exp(-0.1f / 0.16f)), 0.01f);
    FreeCamera held = {};
    held.position = {0, 500, 0};
    fly_free_camera(held, keys, 5.0f, {});  // a long stall counts as 0.1 s
    EXPECT_FLOAT_EQ(speed_of(held), speed_of(cam));
    for (int i = 0; i < 60; ++i) fly_free_camera(cam, keys, 1.0f / 60.0f, {});
    EXPECT_GT(speed_of(cam), 255.0f);  // about 260 m/s within a second
    EXPECT_LE(speed_of(cam), 260.0f);
    EXPECT_NEAR(cam.velocity.x, 0.0f, 1e-3f);  // heading 0 flies along +z
    // Released: a factor e every 0.16 s, then exactly 0 below 0.01 m/s.
    const float before = speed_of(cam);
    keys = {};
    for (int i = 0; i < 16; ++i) fly_free_camera(cam, keys, 0.01f, {});
    EXPECT_NEAR(speed_of(cam), before / std::exp(1.0f), 0.5f);
    int frames = 0;
    while (free_camera_moving(cam) && frames < 10000) fly_free_camera(cam, keys, 0.01f, {}), ++frames;
    EXPECT_LT(frames, 10000);
    EXPECT_EQ(cam.velocity, (Vec3{}));
    // W and D together are not faster than W alone; R climbs, F sinks.
    FreeCamera diagonal;
    diagonal.position = {0, 500, 0};
    diagonal.yaw = 90.0f;
    keys = {};
    keys.forward = keys.right = keys.up = true;
    fly_free_camera(diagonal, keys, 0.1f, {});
    EXPECT_NEAR(speed_of(diagonal), 65.0f * (1.0f - std::exp(-0.1f / 0.16f)), 0.01f);
    EXPECT_GT(diagonal.velocity.x, 0.0f);  // heading 90: forward is +x
    EXPECT_LT(diagonal.velocity.z, 0.0f);  // and right is −z
    EXPECT_GT(diagonal.velocity.y, 0.0f);
}

TEST(FreeCameraFlight, NeverBelowTheRoadNearTheLine) {
    const std::vector<Vec3> points = {{0, 10, 0}, {100, 50, 0}};
    struct Case {
        Vec3 at;
        float vy;
        float y_after;
    };
    const Case cases[] = {
        {{5, 9, 5}, -20.0f, 11.7f},  // within 20 m and below: lifted 1.7 m above it, the fall stopped
        {{5, 9, 5}, 20.0f, 11.7f},   // lifted, still climbing
        {{25, 9, 0}, 0.0f, 9.0f},    // 25 m away: left alone
        {{0, 30, 0}, 0.0f, 30.0f},   // above the eye height already
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        FreeCamera cam;
        cam.position = c.at;
        cam.velocity = {0, c.vy, 0};
        fly_free_camera(cam, {}, 0.001f, points);
        EXPECT_NEAR(cam.position.y, c.y_after, 0.05f) << i;
        if (c.vy < 0.0f) {
            EXPECT_EQ(cam.velocity.y, 0.0f) << i;
        }
        if (c.vy > 0.0f) {
            EXPECT_GT(cam.velocity.y, 0.0f) << i;
        }
    }
}

TEST(CircuitViewHeight, AvailableHeightLessTheMarginsWithin200And620) {
    struct Case {
        float available;
        HowMuch how_much;
        float height;
    };
    const Case cases[] = {{700, HowMuch::Everything, 602}, {230, HowMuch::Everything, 200}, {700, HowMuch::Full, 620},
                          {500, HowMuch::Plain, 476},      {100, HowMuch::Plain, 200}};
    for (const Case c : cases) EXPECT_FLOAT_EQ(circuit_view_height(c.available, c.how_much), c.height) << c.available;
}

TEST(CircuitPoints, HeightsFromTheLowestFinitePoint) {
    const std::vector<AiPoint> line = {{1, 105, 2, 0}, {3, NAN, 4, 1}, {5, 100, 6, 2}};
    const std::vector<Vec3> points = lifted_points(line);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0], (Vec3{1, 5, 2}));
    EXPECT_EQ(points[2], (Vec3{5, 0, 6}));
    const std::vector<AiPoint> unknown = {{1, NAN, 2, 0}};
    EXPECT_TRUE(std::isnan(lifted_points(unknown)[0].y));
}

SharedLap lap_of(std::size_t samples, std::int32_t last_ms) {
    LapData lap;
    lap.telemetry_trace.resize(samples);
    if (samples > 0) lap.telemetry_trace.back().time_ms = last_ms;
    return std::make_shared<const LapData>(std::move(lap));
}

TEST(BestLapRefresh, AStampThatChangesTwiceWithinATenthIsTakenOnceThenAgainAfterIt) {
    EXPECT_EQ(best_lap_stamp({}), 0u);
    const std::vector<SharedLap> laps = {lap_of(10, 5), lap_of(3, 90000)};
    EXPECT_EQ(best_lap_stamp(laps), (std::uint64_t{3} << 32) | 90000u);

    CircuitView view;
    const Clock::time_point t0{};
    using std::chrono::milliseconds;
    EXPECT_TRUE(best_refresh_due(view, 0, t0));  // nothing taken yet
    view.best_stamp = 1;
    view.best_refreshed_at = t0;
    EXPECT_FALSE(best_refresh_due(view, 1, t0 + milliseconds(500)));  // unchanged
    EXPECT_FALSE(best_refresh_due(view, 2, t0 + milliseconds(40)));   // changed, too soon
    EXPECT_FALSE(best_refresh_due(view, 3, t0 + milliseconds(99)));
    EXPECT_TRUE(best_refresh_due(view, 3, t0 + milliseconds(100)));
}

TEST(Thinning, EveryStepthSampleFromTheFirst) {
    struct Case {
        std::size_t n;
        std::size_t kept;
        std::size_t second;
    };
    for (const Case c : {Case{1, 1, 0}, Case{600, 600, 1}, Case{601, 301, 2}, Case{1800, 600, 3}, Case{1801, 451, 4}}) {
        std::vector<Sample> samples(c.n);
        for (std::size_t i = 0; i < c.n; ++i) samples[i].time_ms = static_cast<std::int32_t>(i);
        const std::vector<Sample> thin = thin_to_sections(samples);
        EXPECT_EQ(thin.size(), c.kept) << c.n;
        if (thin.size() > 1) {
            EXPECT_EQ(thin[1].time_ms, static_cast<std::int32_t>(c.second));
        }
    }
    EXPECT_TRUE(thin_to_sections({}).empty());
}

}  // namespace
}  // namespace korvane::circuit
