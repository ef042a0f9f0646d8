#include "live/demo_circuit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korvane {
namespace {

constexpr float k_g = 9.81f;
constexpr float k_top_speed_ms = 262.0f / 3.6f;
constexpr float k_spacing_m = 5.0f;
// Grip in g: what the tyres give with no downforce, plus an aero part that grows with the
// square of speed and is reached in full at k_aero_speed_ms.
constexpr float k_aero_speed_ms = 70.0f;
constexpr float k_mechanical_g = 1.33f;  // cornering
constexpr float k_aero_g = 0.32f;
// How fast the reference driver lets the pull grow from the apex, m/s³: the throttle is
// squeezed on, not stamped on.
constexpr float k_squeeze_ms3 = 6.0f;

// A star-shaped closed curve: with the radius positive everywhere it never crosses
// itself, and the harmonics give it fast sweepers, slow hairpins and a few S-bends.
std::array<double, 2> outline_at(double t) {
    const double r = 700.0 * (1.0 + 0.24 * std::cos(2 * t) + 0.14 * std::sin(3 * t + 0.4) +
                              0.08 * std::cos(5 * t + 1.1) + 0.05 * std::sin(7 * t + 0.3) +
                              0.032 * std::cos(11 * t + 2.0));
    return {r * std::cos(t) * 1.15, r * std::sin(t) * 0.8};
}

float aero_share(float v) { return (v / k_aero_speed_ms) * (v / k_aero_speed_ms); }
float cornering_limit(float v) { return k_g * (k_mechanical_g + k_aero_g * aero_share(v)); }
float braking_limit(float v) { return k_g * (1.40f + 0.30f * aero_share(v)); }
// The rear tyres alone drive, so the pull out of a bend runs out of grip sooner.
float traction_limit(float v) { return k_g * (0.85f + 0.20f * aero_share(v)); }

// How much of the tyres' grip is left along the road once the bend has taken its share:
// the friction ellipse, so braking and turning trade off instead of adding up.
float grip_left(float v, float curvature) {
    const float lateral = v * v * std::abs(curvature) / cornering_limit(v);
    return std::sqrt(std::max(0.0f, 1.0f - lateral * lateral));
}

// The fastest speed a bend allows: v²·k = cornering_limit(v), with the aero term moved over.
float bend_speed(float curvature) {
    const float k = std::abs(curvature);
    const float aero = k_aero_g * k_g / (k_aero_speed_ms * k_aero_speed_ms);
    if (k <= aero) return k_top_speed_ms;
    return std::min(k_top_speed_ms, std::sqrt(k_mechanical_g * k_g / (k - aero)));
}

std::vector<std::array<double, 2>> resample_outline(double& length) {
    constexpr int k_fine = 20000;
    std::vector<std::array<double, 2>> fine(k_fine);
    for (int i = 0; i < k_fine; ++i) fine[i] = outline_at(2 * std::numbers::pi * i / k_fine);
    std::vector<double> along(k_fine + 1, 0.0);
    for (int i = 0; i < k_fine; ++i) {
        const auto& a = fine[i];
        const auto& b = fine[(i + 1) % k_fine];
        along[i + 1] = along[i] + std::hypot(b[0] - a[0], b[1] - a[1]);
    }
    const int count = static_cast<int>(std::floor(along[k_fine] / k_spacing_m));
    length = count * k_spacing_m;
    const double scale = along[k_fine] / length;  // spread the rounding over the lap
    std::vector<std::array<double, 2>> out(count);
    int j = 0;
    for (int i = 0; i < count; ++i) {
        const double want = i * k_spacing_m * scale;
        while (j + 1 < k_fine && along[j + 1] < want) ++j;
        const double f = (want - along[j]) / std::max(1e-9, along[j + 1] - along[j]);
        const auto& a = fine[j];
        const auto& b = fine[(j + 1) % k_fine];
        out[i] = {a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f};
    }
    return out;
}

// Signed curvature through three points (Menger), positive turning left.
float curvature_of(const std::array<double, 2>& a, const std::array<double, 2>& b,
                   const std::array<double, 2>& c) {
    const double cross = (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0]);
    const double d = std::hypot(b[0] - a[0], b[1] - a[1]) * std::hypot(c[0] - b[0], c[1] - b[1]) *
                     std::hypot(c[0] - a[0], c[1] - a[1]);
    return d > 0 ? static_cast<float>(2 * cross / d) : 0.0f;
}

// The fastest speed the car can hold through each point: the grip limit of the bend, then
// forward passes for what the engine and the grip left over can add, and backward passes
// for the braking the grip left over allows, so the brakes come off as the lock goes on.
std::vector<float> speed_profile(const std::vector<float>& curvature, float spacing) {
    const std::size_t n = curvature.size();
    std::vector<float> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = bend_speed(curvature[i]);
    for (int round = 0; round < 3; ++round) {
        float pull = 0;  // the acceleration used a step back
        for (std::size_t i = 0; i < 2 * n; ++i) {
            const std::size_t a = i % n, b = (i + 1) % n;
            const float va = v[a];
            float most = std::min(demo_drive_accel(va), traction_limit(va) * grip_left(va, curvature[a]));
            most = std::min(most, std::max(0.0f, pull) + k_squeeze_ms3 * spacing / std::max(va, 1.0f));
            v[b] = std::min(v[b], std::sqrt(va * va + 2 * std::max(0.0f, most) * spacing));
            pull = (v[b] * v[b] - va * va) / (2 * spacing);
        }
        for (std::size_t i = 2 * n; i > 0; --i) {
            const std::size_t a = i % n, b = (i - 1) % n;
            const float most = braking_limit(v[a]) * grip_left(v[a], curvature[a]);
            v[b] = std::min(v[b], std::sqrt(v[a] * v[a] + 2 * most * spacing));
        }
    }
    return v;
}

// Puts the start line in the middle of the longest stretch of open road.
std::size_t start_index(const std::vector<float>& speed) {
    const std::size_t n = speed.size();
    const float fast = 0.93f * *std::max_element(speed.begin(), speed.end());
    std::size_t best_start = 0, best_len = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (speed[i] < fast || speed[(i + n - 1) % n] >= fast) continue;
        std::size_t len = 0;
        while (len < n && speed[(i + len) % n] >= fast) ++len;
        if (len > best_len) best_len = len, best_start = i;
    }
    return (best_start + best_len / 2) % n;
}

std::vector<DemoCorner> find_demo_corners(const std::vector<DemoPoint>& p, float length) {
    std::vector<DemoCorner> corners;
    const std::size_t n = p.size();
    constexpr std::size_t k_reach = 30;  // 150 m each side
    for (std::size_t i = 0; i < n; ++i) {
        if (p[i].speed_ms > 0.85f * k_top_speed_ms) continue;
        bool lowest = true;
        for (std::size_t d = 1; d <= k_reach && lowest; ++d)
            lowest = p[i].speed_ms <= p[(i + d) % n].speed_ms &&
                     p[i].speed_ms < p[(i + n - d) % n].speed_ms;
        if (!lowest) continue;
        std::size_t back = 0;
        while (back < n / 4 && p[(i + n - back - 1) % n].accel_ms2 < -0.5f) ++back;
        std::size_t ahead = 0;
        while (ahead < n / 4 && std::abs(p[(i + ahead + 1) % n].curvature) > 1.0f / 400.0f) ++ahead;
        back = std::max<std::size_t>(back, 6);
        ahead = std::max<std::size_t>(ahead, 6);
        auto pos = [&](std::size_t k) { return p[k % n].distance_m / length; };
        corners.push_back({"Turn " + std::to_string(corners.size() + 1), pos(i + n - back), pos(i),
                           pos(i + ahead)});
    }
    return corners;
}

}  // namespace

float demo_drive_accel(float speed_ms) {
    return std::max(0.5f, 9.0f * (1.0f - 0.85f * speed_ms / k_top_speed_ms));
}

float demo_drag_accel(float speed_ms) {
    return 0.12f + 2.2f * (speed_ms / k_top_speed_ms) * (speed_ms / k_top_speed_ms);
}

std::shared_ptr<const DemoCircuit> build_demo_circuit() {
    static const std::shared_ptr<const DemoCircuit> built = [] {
        auto c = std::make_shared<DemoCircuit>();
        double length = 0;
        auto outline = resample_outline(length);
        const std::size_t n = outline.size();
        std::vector<float> curvature(n);
        for (std::size_t i = 0; i < n; ++i)
            curvature[i] = curvature_of(outline[(i + n - 1) % n], outline[i], outline[(i + 1) % n]);
        // A little smoothing, so the reference driver's steering has no jitter.
        std::vector<float> smooth(n);
        for (std::size_t i = 0; i < n; ++i)
            smooth[i] = (curvature[(i + n - 1) % n] + 2 * curvature[i] + curvature[(i + 1) % n]) / 4;
        const float spacing = static_cast<float>(length / n);
        std::vector<float> speed = speed_profile(smooth, spacing);
        const std::size_t first = start_index(speed);

        c->spacing_m = spacing;
        c->length_m = static_cast<float>(length);
        c->points.resize(n);
        float t = 0;
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t i = (first + k) % n;
            const std::size_t next = (i + 1) % n;
            DemoPoint& p = c->points[k];
            p.x = static_cast<float>(outline[i][0]);
            p.z = static_cast<float>(outline[i][1]);
            const float angle = 2 * std::numbers::pi_v<float> * k / n;
            p.elevation = 6.0f * std::sin(angle * 2 + 0.7f) + 2.5f * std::sin(angle * 5);
            p.distance_m = k * spacing;
            p.curvature = smooth[i];
            p.speed_ms = speed[i];
            p.accel_ms2 = (speed[next] * speed[next] - speed[i] * speed[i]) / (2 * spacing);
            p.time_s = t;
            t += spacing / std::max(1.0f, 0.5f * (speed[i] + speed[next]));
            p.width_left = 6.0f + 1.5f * std::sin(angle * 3 + 1.0f);
            p.width_right = 6.0f + 1.5f * std::cos(angle * 4);
        }
        c->reference_lap_s = t;
        c->corners = find_demo_corners(c->points, c->length_m);
        c->sector_ends = {0.33f, 0.68f};
        // The pit lane runs beside the start straight, 18 m to its right.
        for (int k = -50; k <= 50; k += 5) {
            const DemoPoint& p = c->points[static_cast<std::size_t>((k + static_cast<int>(n)) % n)];
            const DemoPoint& q = c->points[static_cast<std::size_t>((k + 1 + static_cast<int>(n)) % n)];
            const float dx = q.x - p.x, dz = q.z - p.z;
            const float len = std::max(1e-3f, std::hypot(dx, dz));
            c->pit_lane.push_back({p.x + 18.0f * dz / len, p.z - 18.0f * dx / len});
        }
        return std::shared_ptr<const DemoCircuit>(std::move(c));
    }();
    return built;
}

DemoPoint demo_point_at(const DemoCircuit& circuit, float distance_m) {
    const std::size_t n = circuit.points.size();
    if (n == 0) return {};
    float d = std::fmod(distance_m, circuit.length_m);
    if (d < 0 || !std::isfinite(d)) d = d < 0 ? d + circuit.length_m : 0.0f;
    const float at = d / circuit.spacing_m;
    const std::size_t i = std::min(n - 1, static_cast<std::size_t>(at));
    const std::size_t j = (i + 1) % n;
    const float f = std::clamp(at - static_cast<float>(i), 0.0f, 1.0f);
    const DemoPoint& a = circuit.points[i];
    const DemoPoint& b = circuit.points[j];
    auto mix = [f](float u, float v) { return u + (v - u) * f; };
    DemoPoint p;
    p.x = mix(a.x, b.x);
    p.z = mix(a.z, b.z);
    p.elevation = mix(a.elevation, b.elevation);
    p.distance_m = d;
    p.curvature = mix(a.curvature, b.curvature);
    p.speed_ms = mix(a.speed_ms, b.speed_ms);
    p.accel_ms2 = mix(a.accel_ms2, b.accel_ms2);
    p.time_s = j == 0 ? a.time_s + (circuit.reference_lap_s - a.time_s) * f : mix(a.time_s, b.time_s);
    p.width_left = mix(a.width_left, b.width_left);
    p.width_right = mix(a.width_right, b.width_right);
    return p;
}

}  // namespace korvane
