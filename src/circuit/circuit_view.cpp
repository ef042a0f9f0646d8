#include "circuit/circuit_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korvane::circuit {
namespace {

constexpr float k_radians = std::numbers::pi_v<float> / 180.0f;
constexpr float k_speed = 65.0f;       // m/s
constexpr float k_fast_speed = 260.0f;  // with Shift
constexpr float k_ease_seconds = 0.16f;
constexpr float k_eye_height = 1.7f;  // above the line point beneath the camera
constexpr float k_ground_reach_sq = 400.0f;

float wrap_degrees(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

}  // namespace

CircuitView fresh_circuit_view() {
    CircuitView view;
    if (auto formula = kvl::compile_formula(k_against_best_formula, {})) view.against_best = std::move(*formula);
    return view;
}

CameraKey camera_key(const CircuitView& view) { return {view.camera, view.free, view.turn, view.tip, view.zoom}; }

void click_colour_by(CircuitView& view, ColourBy choice) {
    view.colour_by = view.colour_by == choice ? ColourBy::Nothing : choice;
}

void from_above(CircuitView& view) {
    view.camera = CameraMode::Orbit;
    view.free.reset();
    view.tip = 0.0f;
}

void toggle_free_camera(CircuitView& view) {
    if (view.camera == CameraMode::Free) {
        view.camera = CameraMode::Orbit;
        view.free.reset();
        return;
    }
    FreeCamera cam;
    if (view.points.empty()) {
        cam.position = {0.0f, 3.0f, 0.0f};
        cam.pitch = -5.0f;
    } else {
        const Vec3 first = view.points.front();
        const Vec3 ahead = view.points.size() >= 9 ? view.points[8] : first;
        cam.position = {first.x, first.y + 3.0f, first.z};
        cam.yaw = wrap_degrees(std::atan2(ahead.x - first.x, ahead.z - first.z) / k_radians);
        cam.pitch = -4.0f;
    }
    view.free = cam;
    view.camera = CameraMode::Free;
}

void put_it_back(CircuitView& view) {
    view.camera = CameraMode::Orbit;
    view.free.reset();
    view.turn = 30.0f;
    view.tip = 55.0f;
    view.zoom = 1.0f;
}

void drag_camera(CircuitView& view, Vec2 movement) {
    if (view.camera == CameraMode::Free && view.free) {
        view.free->yaw = wrap_degrees(view.free->yaw - 0.18f * movement.x);
        view.free->pitch = std::clamp(view.free->pitch - 0.18f * movement.y, -85.0f, 85.0f);
        return;
    }
    view.turn = wrap_degrees(view.turn + 0.4f * movement.x);
    view.tip = std::clamp(view.tip - 0.3f * movement.y, 0.0f, 85.0f);
}

void fly_free_camera(FreeCamera& cam, const FlyKeys& keys, float dt, std::span<const Vec3> points) {
    dt = std::clamp(dt, 0.001f, 0.1f);
    const float speed = keys.fast ? k_fast_speed : k_speed;
    const float yaw = cam.yaw * k_radians;
    const float fx = std::sin(yaw), fz = std::cos(yaw);  // forward in (x, z)
    const float rx = std::cos(yaw), rz = -std::sin(yaw);  // right
    Vec3 wish;
    auto add = [&](bool held, float x, float z) {
        if (held) wish.x += x, wish.z += z;
    };
    add(keys.forward, fx, fz);
    add(keys.back, -fx, -fz);
    add(keys.left, -rx, -rz);
    add(keys.right, rx, rz);
    wish.y = (keys.up ? 1.0f : 0.0f) - (keys.down ? 1.0f : 0.0f);
    const float len = std::sqrt(wish.x * wish.x + wish.y * wish.y + wish.z * wish.z);
    if (len > 1.0f) wish = {wish.x / len, wish.y / len, wish.z / len};

    const float k = 1.0f - std::exp(-dt / k_ease_seconds);
    auto ease = [&](float& v, float target) {
        v += (target * speed - v) * k;
        if (std::fabs(v) < 0.01f) v = 0.0f;
    };
    ease(cam.velocity.x, wish.x);
    ease(cam.velocity.y, wish.y);
    ease(cam.velocity.z, wish.z);
    cam.position = {cam.position.x + cam.velocity.x * dt, cam.position.y + cam.velocity.y * dt,
                    cam.position.z + cam.velocity.z * dt};

    const Vec3* nearest = nullptr;
    float nearest_sq = INFINITY;
    for (const Vec3& p : points) {
        const float dx = p.x - cam.position.x, dz = p.z - cam.position.z;
        const float sq = dx * dx + dz * dz;
        if (sq < nearest_sq) nearest_sq = sq, nearest = &p;
    }
    if (nearest != nullptr && nearest_sq <= k_ground_reach_sq && cam.position.y < nearest->y + k_eye_height) {
        cam.position.y = nearest->y + k_eye_height;
        if (cam.velocity.y < 0.0f) cam.velocity.y = 0.0f;
    }
}

bool free_camera_moving(const FreeCamera& cam) {
    return cam.velocity.x != 0.0f || cam.velocity.y != 0.0f || cam.velocity.z != 0.0f;
}

float circuit_view_height(float available, HowMuch how_much) {
    const float h = available - 24.0f - (how_much == HowMuch::Everything ? 74.0f : 0.0f);
    return std::clamp(h, 200.0f, 620.0f);
}

std::vector<Vec3> lifted_points(std::span<const AiPoint> line) {
    float lowest = INFINITY;
    for (const AiPoint& p : line) {
        if (std::isfinite(p.y)) lowest = std::min(lowest, p.y);
    }
    if (!std::isfinite(lowest)) lowest = 0.0f;
    std::vector<Vec3> out;
    out.reserve(line.size());
    for (const AiPoint& p : line) out.push_back({p.x, p.y - lowest, p.z});
    return out;
}

std::uint64_t best_lap_stamp(std::span<const SharedLap> laps) {
    if (laps.empty() || !laps.back()) return 0;
    const auto& trace = laps.back()->telemetry_trace;
    const auto last_ms = trace.empty() ? 0u : static_cast<std::uint32_t>(trace.back().time_ms);
    return (static_cast<std::uint64_t>(trace.size()) << 32) | last_ms;
}

bool best_refresh_due(const CircuitView& view, std::uint64_t stamp, Clock::time_point now) {
    if (view.best_stamp == stamp) return false;
    return !view.best_refreshed_at || now - *view.best_refreshed_at >= k_best_refresh_every;
}

std::vector<Sample> thin_to_sections(std::span<const Sample> samples) {
    const std::size_t step = section_step(samples.size());
    std::vector<Sample> out;
    out.reserve((samples.size() + step - 1) / step);
    for (std::size_t i = 0; i < samples.size(); i += step) out.push_back(samples[i]);
    return out;
}

}  // namespace korvane::circuit
