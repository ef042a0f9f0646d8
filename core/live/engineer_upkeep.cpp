#include "live/engineer_upkeep.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "telemetry/car_class.h"

namespace korvane {
namespace {

constexpr float k_smoothing = 0.98f;

void add(std::uint32_t& counter, std::uint32_t n) {
    counter = counter > std::numeric_limits<std::uint32_t>::max() - n
                  ? std::numeric_limits<std::uint32_t>::max()
                  : counter + n;
}

float smooth(float old_value, float value) {
    const float base = old_value == 0.0f ? value : old_value;
    return k_smoothing * base + (1.0f - k_smoothing) * value;
}

}  // namespace

std::uint32_t frame_weight(std::uint64_t update_rate_ms) {
    const double seconds = std::clamp(static_cast<double>(update_rate_ms) / 1000.0, 0.001, 1.0);
    return std::max<std::uint32_t>(1, static_cast<std::uint32_t>(std::lround(seconds * 60.0)));
}

void add_frame_counts(EngineerState& s, const Reading& reading, std::uint32_t n) {
    const Car& car = reading.car;
    add(s.window_frames, n);
    if (std::abs(car.force_feedback) > 0.98f) add(s.clip_frames, n);
    for (int w = 0; w < 4; ++w)
        if (car.suspension_travel[w] < 0.005f) add(s.bottoming_frames[w], n);

    if (car.speed_kmh > 30.0f) {
        const auto slides = [&](int a, int b) {
            return std::abs(car.wheel_slip[a]) > 0.2f || std::abs(car.wheel_slip[b]) > 0.2f;
        };
        if (car.brake > 0.1f && slides(0, 1)) add(s.front_lock_frames, n);
        if (car.brake > 0.1f && slides(2, 3)) add(s.rear_lock_frames, n);
        if (car.throttle < 0.05f && car.brake < 0.05f) add(s.coast_frames, n);
    }
    if (car.speed_kmh > 40.0f) {
        const float front = std::max(car.wheel_slip[0], car.wheel_slip[1]);
        const float rear = std::max(car.wheel_slip[2], car.wheel_slip[3]);
        const float steer = std::abs(car.steer_angle);
        if (front > 0.15f && front > rear + 0.05f && steer > 0.15f) {
            add(s.understeer_frames, n);
            add(s.over_rotation_run, n);
            s.over_rotation_peak = std::max(s.over_rotation_peak, (steer - 0.15f) * 57.2958f);
        } else if (rear > 0.15f && rear > front + 0.05f) {
            add(s.oversteer_frames, n);
        }
    } else if (s.over_rotation_run >= 1 && s.over_rotation_run <= 45) {
        // A short run at low speed is a hairpin, not scrubbing.
        s.over_rotation_run = 0;
        s.over_rotation_peak = 0;
    }
}

void update_smoothed_values(EngineerState& s, const Reading& reading, std::uint32_t n) {
    const Car& car = reading.car;
    const float rake_mm = (car.ride_height_m[1] - car.ride_height_m[0]) * 1000.0f;
    if (car.speed_kmh >= 50.0f && car.speed_kmh <= 90.0f) s.rake_low_speed = smooth(s.rake_low_speed, rake_mm);
    if (car.speed_kmh > 160.0f) s.rake_high_speed = smooth(s.rake_high_speed, rake_mm);

    if (car.speed_kmh > 50.0f && std::abs(car.acc_g[0]) > 0.5f && reading.capabilities.tyre_edge_temps) {
        const bool first = s.corner_samples == 0;
        add(s.corner_samples, n);
        for (int w = 0; w < 4; ++w) {
            const float spread = car.tyre_temp_inner_c[w] - car.tyre_temp_outer_c[w];
            s.corner_spread[w] = first ? spread
                                       : k_smoothing * s.corner_spread[w] + (1.0f - k_smoothing) * spread;
        }
    }
}

void update_fuel(EngineerState& s, UpkeepMemory& m, const Reading& reading) {
    const float fuel = reading.car.fuel_litres;
    if (m.previous_fuel && fuel > *m.previous_fuel + k_refuel_litres) {
        m.fuel_per_lap.clear();
        m.lap_start_fuel.reset();  // the lap being driven no longer measures anything
    }
    const std::int32_t laps = reading.session.completed_laps;
    if (m.completed_laps && laps != *m.completed_laps) {
        if (laps > *m.completed_laps && m.lap_start_fuel) {
            const float used = *m.lap_start_fuel - fuel;
            if (used > 0.0f) {
                m.fuel_per_lap.push_back(used);
                while (m.fuel_per_lap.size() > 3) m.fuel_per_lap.pop_front();
            }
        }
        m.lap_start_fuel = fuel;
    } else if (!m.completed_laps) {
        // Joined mid-lap: the first full lap starts at the next line.
        m.lap_start_fuel.reset();
    }
    m.previous_fuel = fuel;

    float per_lap = reading.session.fuel_per_lap;
    if (!(per_lap > 0.0f) && !m.fuel_per_lap.empty())
        per_lap = std::accumulate(m.fuel_per_lap.begin(), m.fuel_per_lap.end(), 0.0f) /
                  static_cast<float>(m.fuel_per_lap.size());
    s.fuel_laps_left = per_lap > 0.0f ? fuel / per_lap : 0.0f;
}

void update_tyre_stint(EngineerState& s, const UpkeepMemory& m, const Reading& reading) {
    const std::int32_t laps = reading.session.completed_laps;
    if (m.completed_laps && *m.completed_laps == laps) return;
    const Car& car = reading.car;
    if (car.speed_kmh < 10.0f || laps == 0 || !m.completed_laps) {
        s.wear_at_stint_start = car.tyre_wear;
        s.stint_laps = 0;
        return;
    }
    if (!reading.capabilities.tyre_wear) return;
    add(s.stint_laps, 1);
    const AlertsConfig& alerts = s.config.alerts;
    const float floor = std::max(0.0f, std::min(alerts.wear_critical, alerts.wear_warning));
    for (int w = 0; w < 4; ++w) {
        const float worn = s.wear_at_stint_start[w] - car.tyre_wear[w];
        const float per_lap = worn / static_cast<float>(s.stint_laps);
        if (worn > 0.0f && per_lap > 0.001f)
            s.tyre_laps_left[w] = std::clamp((car.tyre_wear[w] - floor) / per_lap, 0.0f, 500.0f);
    }
}

void close_full_window(EngineerState& s) {
    if (s.window_frames <= s.window_mark) return;
    s.bottoming_frames = {};
    s.front_lock_frames = s.rear_lock_frames = 0;
    s.oversteer_frames = s.understeer_frames = s.coast_frames = 0;
    s.over_rotation_run = 0;
    s.over_rotation_peak = 0;
    s.window_frames = s.clip_frames = 0;
}

void run_engineer_upkeep(EngineerState& s, UpkeepMemory& m, const Reading& reading, bool car_changed,
                         const std::optional<std::pair<float, float>>& pressure_targets) {
    if (car_changed) {
        s.car_class = car_class_of(reading.fixed.car_model);
        s.car_pressure_targets = pressure_targets;
    }
    s.capabilities = reading.capabilities;
    const std::uint32_t n = frame_weight(s.config.update_rate);
    add_frame_counts(s, reading, n);
    update_smoothed_values(s, reading, n);
    update_fuel(s, m, reading);
    update_tyre_stint(s, m, reading);
    m.completed_laps = reading.session.completed_laps;
    close_full_window(s);
}

}  // namespace korvane
