#include "screens/engineer/live_figures.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "telemetry/lap_quantities.h"
#include "base/numeric.h"
#include "base/signed_text.h"
#include "engineer/units.h"
#include "telemetry/lap_math.h"

namespace korvane {
namespace {

NowCell plain(std::string text) { return {std::move(text), false, std::nullopt}; }
NowCell missing() { return {"—", true, std::nullopt}; }

std::string count_text(std::int64_t count) { return fmt::format("{}", saturate_i32(count)); }

float held_fraction(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }

}  // namespace

DrivingStyle driving_style(const LapRecord& lap) {
    auto style = [](std::string_view label, float value) {
        return StyleMeter{label, value / 100.0f, fmt::format("{:.0f} %", value)};
    };
    return {{style("Smoothness", lap.throttle_smoothness), style("Grip usage", lap.grip_usage_percent),
             style("Trail Braking", lap.trail_braking_score)},
            {CountLine{"LOCKUPS", count_text(lap.lockup_count)}, CountLine{"WHEELSPIN", count_text(lap.oversteer_count)},
             // How many times; the FFB screen's PEAK OVER-ROTATION is the angle.
             CountLine{"OVER-ROTATIONS", count_text(lap.scrubbing_incidents)}}};
}

std::array<std::array<NowCell, 4>, 4> tyres_now_rows(const Reading& r, TempUnit temp, PressureUnit pressure) {
    const Car& c = r.car;
    std::array<std::array<NowCell, 4>, 4> rows;
    for (std::size_t i = 0; i < 4; ++i) {
        rows[i][0] = plain(temperature_table_text(c.tyre_core_temp_c[i], temp));
        rows[i][1] = r.capabilities.tyre_edge_temps
                         ? plain(fmt::format("{:.0f} / {:.0f}", temperature_shown(c.tyre_temp_inner_c[i], temp),
                                             temperature_shown(c.tyre_temp_outer_c[i], temp)))
                         : missing();
        rows[i][2] = plain(pressure_text(c.tyre_pressure_psi[i], pressure));
        rows[i][3] = r.capabilities.tyre_wear ? plain(fmt::format("{:.0f} %", c.tyre_wear[i])) : missing();
    }
    return rows;
}

std::array<BrakeMeter, 4> brakes_now_meters(const Reading& r, const CornerLimits& limits, TempUnit temp) {
    std::array<BrakeMeter, 4> meters;
    for (std::size_t i = 0; i < 4; ++i) {
        const float t = r.car.brake_temp_c[i];
        const float limit = limits.brake_reference[i];
        BrakeMeter& m = meters[i];
        m.label = k_wheel_names[i];
        m.fraction = held_fraction(t / (1.2f * limit));
        m.text = r.capabilities.brake_wear
                     ? fmt::format("{} · {:.1f} mm", temperature_table_text(t, temp), r.car.brake_pad_mm[i])
                     : temperature_table_text(t, temp);
        m.band = brake_band(t, limit);
    }
    return meters;
}

StintFigures stint_figures(std::span<const SharedLap> laps) {
    StintFigures s;
    s.laps = laps.size();
    std::int64_t timed = 0;
    std::int64_t sum_ms = 0;
    std::int32_t lo = std::numeric_limits<std::int32_t>::max();
    std::int32_t hi = std::numeric_limits<std::int32_t>::min();
    std::int64_t lockups = 0, wheelspin = 0, understeer = 0, scrubbing = 0;
    for (const SharedLap& lap : laps) {
        if (lap->lap_time_ms > 0) {
            ++timed;
            sum_ms += lap->lap_time_ms;
            lo = std::min(lo, lap->lap_time_ms);
            hi = std::max(hi, lap->lap_time_ms);
        }
        s.fuel_l += lap->fuel_used;
        lockups += lap->lockup_count;
        wheelspin += lap->oversteer_count;
        understeer += lap->understeer_count;
        scrubbing += lap->scrubbing_incidents;
    }
    if (timed > 0) {
        s.best_ms = lo;
        s.average_ms = saturate_i32(sum_ms / timed);
        s.spread_ms = saturate_i32(static_cast<std::int64_t>(hi) - lo);
    }
    s.lockups = saturate_i32(lockups);
    s.wheelspin = saturate_i32(wheelspin);
    s.understeer = saturate_i32(understeer);
    s.scrubbing = saturate_i32(scrubbing);
    if (!laps.empty()) {
        const LapRecord& last = *laps.back();
        s.top_speed_kmh = last.max_speed;
        s.peak_lat_g = last.peak_lat_g;
        s.hardest_brake_g = std::fabs(last.peak_brake_g);
    }
    return s;
}

std::array<CountLine, 4> stint_times_lines(const StintFigures& s) {
    return {{{"LAPS", count_text(static_cast<std::int64_t>(s.laps))},
             {"BEST", format_lap_ms(s.best_ms)},
             {"AVERAGE", format_lap_ms(s.average_ms)},
             {"SPREAD", signed_fixed(s.spread_ms / 1000.0, 3) + " s"}}};
}

std::array<CountLine, 4> stint_counts_lines(const StintFigures& s) {
    return {{{"LOCKUPS", count_text(s.lockups)},
             {"WHEELSPIN", count_text(s.wheelspin)},
             {"UNDERSTEER", count_text(s.understeer)},
             {"SCRUBBING", count_text(s.scrubbing)}}};
}

std::array<CountLine, 4> stint_fuel_lines(const StintFigures& s) {
    return {{{"FUEL USED", fmt::format("{:.2f} L", s.fuel_l)},
             {"TOP SPEED", kmh_text(s.top_speed_kmh)},
             {"PEAK LATERAL", g_text(s.peak_lat_g)},
             {"HARDEST BRAKE", g_text(s.hardest_brake_g)}}};
}

}  // namespace korvane
