#pragma once

// What the CIRCUIT tab keeps between frames, and the pure rules of its controls: the camera's
// drags, the free camera flown over the frame time, the colour and detail choices, the view's
// height, the best-lap refresh and the tab's copy of the track. Nothing here needs a window.
//
//   CircuitView view = fresh_circuit_view();
//   click_colour_by(view, ColourBy::Speed);
//   fly_free_camera(*view.free, keys, dt, view.points);

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "base/clock.h"
#include "circuit/circuit_projection.h"
#include "games/content.h"
#include "kvl/compile.h"
#include "telemetry/lap.h"
#include "telemetry/sample.h"

namespace korvane {
struct CarShape;
}

namespace korvane::circuit {

enum class HowMuch : std::uint8_t { Plain = 0, Full = 1, Everything = 2 };
enum class ColourBy : std::uint8_t {
    AgainstBest = 0,
    Speed = 1,
    Throttle = 2,
    Brake = 3,
    Gear = 4,
    Height = 5,
    Nothing = 255,
};

// Fewer AI-line points than this and there is no circuit to draw.
inline constexpr std::size_t k_least_circuit_points = 32;
// The best lap is taken again at most this often.
inline constexpr auto k_best_refresh_every = std::chrono::milliseconds(100);
inline constexpr const char* k_against_best_formula = "speed - best(speed)";

// The track as the tab last copied it from the live state.
struct CircuitTrack {
    std::optional<std::uint64_t> generation;  // the live state's track counter at the copy
    TrackContent content;
    CircuitLine line;
    PitLane pit_lane;
};

struct CircuitView {
    std::optional<std::uint64_t> best_stamp;
    std::optional<Clock::time_point> best_refreshed_at;
    std::vector<Vec3> points;  // the AI line, y up from its lowest point
    std::vector<Sample> best_lap;  // at most 600
    std::optional<kvl::Formula> against_best;
    std::optional<CircuitProjection> projection;
    std::shared_ptr<const CarShape> car_shape;
    CameraMode camera = CameraMode::Orbit;
    std::optional<FreeCamera> free;  // present exactly while `camera` is Free
    float turn = 30.0f;
    float tip = 55.0f;
    float zoom = 1.0f;
    bool has_width = false;
    HowMuch how_much = HowMuch::Full;
    ColourBy colour_by = ColourBy::AgainstBest;
    CircuitTrack track;
};

// The initial state, with "speed - best(speed)" compiled (none when it does not compile).
CircuitView fresh_circuit_view();

CameraKey camera_key(const CircuitView& view);

// A COLOUR BY button: its value, or NOTHING when it already was that value.
void click_colour_by(CircuitView& view, ColourBy choice);
void from_above(CircuitView& view);
// FREE CAMERA: enters it from the orbit camera, leaves it from the free camera.
void toggle_free_camera(CircuitView& view);
void put_it_back(CircuitView& view);

// A drag of the view by (dx, dy) points in one frame.
void drag_camera(CircuitView& view, Vec2 movement);

struct FlyKeys {
    bool forward = false;   // W
    bool back = false;      // S
    bool left = false;      // A
    bool right = false;     // D
    bool up = false;        // R
    bool down = false;      // F
    bool fast = false;      // Shift
};

// One frame of the free camera: velocity eased toward the keys' wish (time constant 0.16 s),
// position moved, and kept 1.7 m above the line near it. dt is held within 0.001..0.1 s.
void fly_free_camera(FreeCamera& camera, const FlyKeys& keys, float dt, std::span<const Vec3> points);
bool free_camera_moving(const FreeCamera& camera);

// The view's height for the panel's available height.
float circuit_view_height(float available, HowMuch how_much);

// The AI line with heights measured from its lowest finite y (0 when there is none).
std::vector<Vec3> lifted_points(std::span<const AiPoint> line);

// Newest lap's sample count in the upper 32 bits, its last sample's lap time in the lower; 0
// without a lap.
std::uint64_t best_lap_stamp(std::span<const SharedLap> laps);
// Whether the best lap should be taken again at `now` for this stamp.
bool best_refresh_due(const CircuitView& view, std::uint64_t stamp, Clock::time_point now);

// Every step-th sample, step = ceiling(n / 600), from the first.
std::vector<Sample> thin_to_sections(std::span<const Sample> samples);

}  // namespace korvane::circuit
