#include "telemetry/lap_quantities.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace korvane {

namespace {

constexpr float k_pedal_off = 0.05f;  // a pedal below this is released
constexpr float k_full_throttle = 0.98f;

template <typename Test>
float share_percent(std::span<const TelemetryPoint> samples, Test test) {
    if (samples.empty()) return 0.0f;
    const auto n = std::count_if(samples.begin(), samples.end(), test);
    return 100.0f * static_cast<float>(n) / static_cast<float>(samples.size());
}

}  // namespace

float full_throttle_percent(std::span<const TelemetryPoint> samples) {
    return share_percent(samples, [](const TelemetryPoint& p) { return p.gas >= k_full_throttle; });
}

float coasting_percent(std::span<const TelemetryPoint> samples) {
    return share_percent(samples, [](const TelemetryPoint& p) { return p.gas < k_pedal_off && p.brake < k_pedal_off; });
}

int gear_changes(std::span<const TelemetryPoint> samples) {
    int n = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i].gear != samples[i - 1].gear && samples[i].gear > 0 && samples[i - 1].gear > 0) ++n;
    }
    return n;
}

float hardest_braking_g(std::span<const TelemetryPoint> samples) {
    float most = 0.0f;
    for (const TelemetryPoint& p : samples) {
        if (std::isfinite(p.lon_g)) most = std::max(most, -p.lon_g);
    }
    return most;
}

float peak_lateral_g(std::span<const TelemetryPoint> samples) {
    float most = 0.0f;
    for (const TelemetryPoint& p : samples) {
        if (std::isfinite(p.lat_g)) most = std::max(most, std::fabs(p.lat_g));
    }
    return most;
}

std::string percent_text(float percent) { return fmt::format("{:.0f} %", percent); }

std::string g_text(float g) { return fmt::format("{:.2f} g", g); }

std::string kmh_text(float kmh) { return fmt::format("{:.1f} km/h", kmh); }

std::string slowest_corner_text(const std::optional<CornerFigures>& corner) {
    if (!corner) return "—";
    const std::string name = corner->name.empty() ? fmt::format("T{}", corner->number) : corner->name;
    return fmt::format("{} · {}", kmh_text(corner->min_speed), name);
}

}  // namespace korvane
