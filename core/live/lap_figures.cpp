#include "live/lap_figures.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <span>

#include "telemetry/corners.h"
#include "telemetry/lap_quantities.h"

namespace korvane {
namespace {

constexpr float k_pedal_off = 0.05f;       // a pedal below this is released
constexpr float k_scrub_frames = 45.0f;    // an over-rotation run longer than this is scrubbing

float percent(std::size_t part, std::size_t whole) {
    return whole == 0 ? 0.0f : 100.0f * static_cast<float>(part) / static_cast<float>(whole);
}

float score(float value) { return std::clamp(value, 0.0f, 100.0f); }

// The same tests the engineer's frame counters use, on one sample.
bool understeering(const TelemetryPoint& p) {
    const auto& slip = p.detail.wheel_slip;
    const float front = std::max(slip[0], slip[1]), rear = std::max(slip[2], slip[3]);
    return p.speed > 40.0f && front > 0.15f && front > rear + 0.05f && std::abs(p.steer) > 0.15f;
}
bool oversteering(const TelemetryPoint& p) {
    const auto& slip = p.detail.wheel_slip;
    const float front = std::max(slip[0], slip[1]), rear = std::max(slip[2], slip[3]);
    return p.speed > 40.0f && !understeering(p) && rear > 0.15f && rear > front + 0.05f;
}
bool locking(const TelemetryPoint& p) {
    const auto& slip = p.detail.wheel_slip;
    return p.speed > 30.0f && p.brake > 0.1f &&
           std::any_of(slip.begin(), slip.end(), [](float s) { return std::abs(s) > 0.2f; });
}

// Events are counted where a condition starts to hold, not per sample; a condition that
// drops out for less than this and comes back is the same event.
constexpr std::int32_t k_event_gap_ms = 250;

template <typename Test>
std::int32_t count_onsets(std::span<const TelemetryPoint> trace, Test test) {
    std::int32_t count = 0;
    std::optional<std::int64_t> last_true_ms;
    for (const auto& p : trace) {
        if (!test(p)) continue;
        // In 64 bits: the times come from outside and may lie anywhere in their range.
        if (!last_true_ms || p.time_ms - *last_true_ms > k_event_gap_ms || p.time_ms < *last_true_ms) ++count;
        last_true_ms = p.time_ms;
    }
    return count;
}

// Total movement of a control per second of driving, against a scale that counts as
// rough: 100 is a control that never moves, 0 one that swings its whole `scale` every second.
float smoothness(std::span<const TelemetryPoint> trace, float (*control)(const TelemetryPoint&),
                 float scale) {
    if (trace.size() < 2) return 0.0f;
    float travel = 0;
    for (std::size_t i = 1; i < trace.size(); ++i) travel += std::abs(control(trace[i]) - control(trace[i - 1]));
    const std::int64_t span_ms = std::int64_t{trace.back().time_ms} - trace.front().time_ms;
    const float seconds = std::max(0.001f, static_cast<float>(span_ms) / 1000.0f);
    return score(100.0f * (1.0f - travel / seconds / scale));
}

// The mean of the lowest twentieth of an axle's ride heights: how low the car ran,
// without one kerb strike deciding it. 0 when the axle reports nothing.
float lowest_average(std::vector<float> heights) {
    std::erase_if(heights, [](float h) { return !(h > 0.0f); });
    if (heights.empty()) return 0.0f;
    const std::size_t take = std::max<std::size_t>(1, heights.size() / 20);
    std::partial_sort(heights.begin(), heights.begin() + static_cast<std::ptrdiff_t>(take), heights.end());
    return std::accumulate(heights.begin(), heights.begin() + static_cast<std::ptrdiff_t>(take), 0.0f) /
           static_cast<float>(take);
}

void wheel_figures(LapRecord& lap, std::span<const TelemetryPoint> trace) {
    std::size_t measured = 0;
    std::array<float, 4> core{}, inner{}, outer{}, brake{}, pressure{};
    for (const auto& p : trace) {
        if (!p.detail.measured) continue;
        ++measured;
        for (int w = 0; w < 4; ++w) {
            core[w] += p.detail.tyre_core_temp_c[w];
            inner[w] += p.detail.tyre_temp_inner_c[w];
            outer[w] += p.detail.tyre_temp_outer_c[w];
            brake[w] += p.detail.brake_temp_c[w];
            pressure[w] += p.detail.tyre_pressure_psi[w];
            lap.max_brake_temp[w] = std::max(lap.max_brake_temp[w], p.detail.brake_temp_c[w]);
        }
    }
    if (measured == 0) return;
    const float n = static_cast<float>(measured);
    for (int w = 0; w < 4; ++w) {
        lap.avg_tyre_temp[w] = core[w] / n;
        lap.avg_tyre_temp_i[w] = inner[w] / n;
        lap.avg_tyre_temp_o[w] = outer[w] / n;
        lap.avg_brake_temp[w] = brake[w] / n;
        lap.avg_wheels_pressure[w] = pressure[w] / n;
    }
    std::vector<float> front, rear;
    for (const auto& p : trace) {
        if (!p.detail.measured) continue;
        front.push_back(p.detail.ride_height_m[0]);
        rear.push_back(p.detail.ride_height_m[1]);
    }
    lap.avg_ride_height = {lowest_average(std::move(front)), lowest_average(std::move(rear))};
}

}  // namespace

void compute_lap_figures(LapRecord& lap, std::uint32_t frames_per_sample) {
    const std::span<const TelemetryPoint> trace = lap.telemetry_trace;
    if (trace.empty()) return;
    const std::size_t n = trace.size();

    float speed_sum = 0, combined_sum = 0, combined_peak = 0, brake_sum = 0;
    std::size_t overlap = 0, braking = 0, trailing = 0, fast = 0;
    // The figures other pages show too come from the shared functions.
    lap.peak_lat_g = peak_lateral_g(trace);
    lap.peak_brake_g = -hardest_braking_g(trace);  // negative: deceleration
    lap.coasting_percent = coasting_percent(trace);
    lap.full_throttle_percent = full_throttle_percent(trace);
    lap.gear_shifts = gear_changes(trace);
    for (const auto& p : trace) {
        lap.max_speed = std::max(lap.max_speed, p.speed);
        speed_sum += p.speed;
        const bool on_gas = p.gas >= k_pedal_off, on_brake = p.brake >= k_pedal_off;
        if (on_gas && on_brake) ++overlap;
        if (on_brake) {
            ++braking;
            brake_sum += p.brake;
            if (std::abs(p.lat_g) > 0.5f) ++trailing;  // still braking with the car turning
        }
        if (p.speed > 50.0f) {
            const float g = std::hypot(p.lat_g, p.lon_g);
            combined_sum += g;
            combined_peak = std::max(combined_peak, g);
            ++fast;
        }
    }
    lap.avg_speed = speed_sum / static_cast<float>(n);
    lap.pedal_overlap_percent = percent(overlap, n);
    // Share of braking done while the car is already cornering.
    lap.trail_braking_score = percent(trailing, braking);
    // Mean combined grip at speed against the lap's own peak.
    lap.grip_usage_percent =
        fast == 0 || combined_peak <= 0 ? 0.0f : score(100.0f * combined_sum / static_cast<float>(fast) / combined_peak);
    lap.throttle_smoothness = smoothness(trace, [](const TelemetryPoint& p) { return p.gas; }, 4.0f);
    lap.steering_smoothness = smoothness(trace, [](const TelemetryPoint& p) { return p.steer; }, 2.0f);


    lap.oversteer_count = count_onsets(trace, oversteering);
    lap.understeer_count = count_onsets(trace, understeering);
    lap.lockup_count = count_onsets(trace, locking);
    float run = 0;
    for (const auto& p : trace) {
        if (understeering(p)) {
            run += static_cast<float>(frames_per_sample);
            if (run > k_scrub_frames && run - static_cast<float>(frames_per_sample) <= k_scrub_frames)
                ++lap.scrubbing_incidents;
            lap.max_steering_over_rotation =
                std::max(lap.max_steering_over_rotation, (std::abs(p.steer) - 0.15f) * 57.2958f);
        } else {
            run = 0;
        }
    }

    // Fuel burnt between the first and the last sample; a refuel inside the lap reads 0.
    if (trace.front().detail.measured)
        lap.fuel_used = std::max(0.0f, trace.front().detail.fuel - trace.back().detail.fuel);

    const auto corners = find_corners(trace);
    if (!corners.empty()) {
        float sum = 0;
        for (const auto& c : corners) sum += c.min_speed;
        lap.min_corner_speed_avg = sum / static_cast<float>(corners.size());
    }
    wheel_figures(lap, trace);

    // The radar: smooth hands and feet, and how hard the pedals and the tyres are used.
    lap.radar.smoothness = (lap.throttle_smoothness + lap.steering_smoothness) / 2;
    const float brake_force = braking == 0 ? 0.0f : 100.0f * brake_sum / static_cast<float>(braking);
    lap.radar.aggression = score((brake_force + lap.full_throttle_percent + lap.grip_usage_percent) / 3);
}

LapRecord build_lap_record(std::vector<TelemetryPoint> trace, const Reading& at_end, const LapFacts& facts,
                           std::uint32_t frames_per_sample) {
    LapRecord lap;
    lap.telemetry_trace = std::move(trace);
    lap.lap_number = facts.lap_number;
    lap.lap_time_ms = facts.lap_time_ms;
    lap.valid = facts.valid;
    lap.sectors = facts.sectors;
    lap.car_model = at_end.fixed.car_model;
    lap.track_name = at_end.fixed.track;
    lap.track_length_m = at_end.fixed.track_length_m;
    lap.air_temp = at_end.car.air_temp_c;
    lap.road_temp = at_end.car.road_temp_c;
    lap.track_grip = at_end.session.surface_grip;
    compute_lap_figures(lap, frames_per_sample);
    return lap;
}

}  // namespace korvane
