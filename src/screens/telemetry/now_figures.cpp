#include "screens/telemetry/now_figures.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <fmt/format.h>

#include "base/numeric.h"
#include "telemetry/json_text.h"
#include "widgets/readouts.h"
#include "base/signed_text.h"

namespace korvane {
namespace {

constexpr float k_deg_per_rad = 57.29578f;

NowCell plain(std::string text) { return {std::move(text), false, std::nullopt}; }
NowCell missing() { return {"—", true, std::nullopt}; }
NowCell banded(std::string text, Band band) { return {std::move(text), false, band}; }

}  // namespace

Band brake_band(float temperature_c, float reference_c) {
    return {temperature_c, {0.42f * reference_c, reference_c, false}, 0.22f * reference_c};
}

std::array<std::array<NowCell, 4>, 4> now_tyres_rows(const Reading& r, const TemperatureWindows& w) {
    const Car& c = r.car;
    std::array<std::array<NowCell, 4>, 4> rows;
    for (std::size_t i = 0; i < 4; ++i) {
        rows[i][0] = banded(fmt::format("{:.0f} °C", c.tyre_core_temp_c[i]),
                            {c.tyre_core_temp_c[i], {w.tyre_low, w.tyre_high, false}, 10.0f});
        rows[i][1] = plain(fmt::format("{:.1f} psi", c.tyre_pressure_psi[i]));
        rows[i][2] = r.capabilities.tyre_edge_temps
                         ? plain(fmt::format("{:.0f}/{:.0f}/{:.0f}", c.tyre_temp_inner_c[i], c.tyre_temp_middle_c[i],
                                             c.tyre_temp_outer_c[i]))
                         : missing();
        rows[i][3] = r.capabilities.tyre_wear ? plain(fmt::format("{:.0f} %", c.tyre_wear[i])) : missing();
    }
    return rows;
}

std::array<std::array<NowCell, 3>, 4> now_brakes_rows(const Reading& r, const TemperatureWindows& w) {
    const Car& c = r.car;
    std::array<std::array<NowCell, 3>, 4> rows;
    for (std::size_t i = 0; i < 4; ++i) {
        rows[i][0] = banded(fmt::format("{:.0f} °C", c.brake_temp_c[i]), brake_band(c.brake_temp_c[i], w.brake_reference[i]));
        rows[i][1] = r.capabilities.brake_wear ? plain(fmt::format("{:.1f} mm", c.brake_pad_mm[i])) : missing();
        rows[i][2] = r.capabilities.brake_wear ? plain(fmt::format("{:.1f} mm", c.brake_disc_mm[i])) : missing();
    }
    return rows;
}

std::array<std::array<NowCell, 4>, 4> now_grip_rows(const Reading& r) {
    const Car& c = r.car;
    std::array<std::array<NowCell, 4>, 4> rows;
    for (std::size_t i = 0; i < 4; ++i) {
        // Coloured by the grip left, so a sliding tyre goes toward alarm and a tyre past
        // full slide reads as no grip at all.
        const float grip_left = 1.0f - std::min(c.wheel_slip[i], 1.0f);
        rows[i][0] = plain(fmt::format("{:.0f} N", c.wheel_load[i]));
        rows[i][1] = banded(fmt::format("{:.2f}", c.wheel_slip[i]), {grip_left, {0.65f, 1.0f, false}, 0.25f});
        rows[i][2] = plain(signed_fixed(camber_leaning_in(c.camber_rad, i) * k_deg_per_rad, 2) + "°");
        rows[i][3] = plain(fmt::format("{:.0f} mm", c.suspension_travel[i] * 1000.0f));
    }
    return rows;
}

std::array<CaptionCell, 8> now_chassis_lines(const Reading& r) {
    const Car& c = r.car;
    const bool ride = r.capabilities.ride_height;
    const auto& h = c.ride_height_m;
    const auto& t = c.suspension_travel;
    return {{
        {"RIDE HEIGHT", ride ? plain(fmt::format("{:.0f} / {:.0f} mm", h[0] * 1000.0f, h[1] * 1000.0f)) : missing()},
        {"SUSPENSION", plain(fmt::format("{:.0f} / {:.0f} / {:.0f} / {:.0f} mm", t[0] * 1000.0f, t[1] * 1000.0f,
                                         t[2] * 1000.0f, t[3] * 1000.0f))},
        {"RAKE", ride ? plain(signed_fixed((h[1] - h[0]) * 1000.0f, 0) + " mm") : missing()},
        {"LATERAL", plain(signed_fixed(c.acc_g[0], 2) + " g")},
        {"LONGITUDINAL", plain(signed_fixed(c.acc_g[2], 2) + " g")},
        {"VERTICAL", plain(signed_fixed(c.acc_g[1], 2) + " g")},
        {"SPEED", plain(fmt::format("{:.0f} km/h", c.speed_kmh))},
        {"STEERING", plain(signed_fixed(c.steer_angle * 100.0f, 0) + " % of lock")},
    }};
}

std::array<CaptionCell, 8> now_electronics_lines(const Reading& r) {
    const Car& c = r.car;
    return {{
        {"TC", plain(fmt::format("level {}", c.tc_level))},
        {"ABS", plain(fmt::format("level {}", c.abs_level))},
        {"TC CUTTING", plain(fmt::format("{:.0f} %", c.tc_in_action * 100.0f))},
        {"ABS ACTIVE", plain(fmt::format("{:.0f} %", c.abs_in_action * 100.0f))},
        {"GEAR", plain(fmt::format("{}", c.gear))},
        {"RPM", plain(fmt::format("{}", c.rpm))},
        {"FUEL", plain(fmt::format("{:.1f} L", c.fuel_litres))},
        {"BRAKE BIAS", plain(fmt::format("{:.1f} %", c.brake_bias * 100.0f))},
    }};
}

std::array<CaptionCell, 8> now_lap_lines(const Session& s) {
    // Counted in 64 bits so a game's largest count still reads one higher, not negative.
    const auto one_more = [](std::int32_t n) { return fmt::format("{}", std::int64_t{n} + 1); };
    return {{
        // The lap being driven; the DASHBOARD's LAPS DONE counts the finished ones.
        {"ON LAP", plain(one_more(s.completed_laps))},
        {"CURRENT", plain(widgets::lap_time_text(s.current_lap_ms))},
        {"LAST", plain(widgets::lap_time_text(s.last_lap_ms))},
        {"BEST", plain(widgets::lap_time_text(s.best_lap_ms))},
        {"SECTOR", plain(one_more(s.current_sector))},
        {"LAST SPLIT", plain(widgets::lap_time_text(s.last_sector_ms))},
        {"ROUND THE LAP", plain(fmt::format("{:.0f} %", s.track_position * 100.0f))},
        {"COMPOUND", plain(is_valid_utf8(s.compound) ? s.compound : std::string())},
    }};
}

std::array<CaptionCell, 6> now_conditions_lines(const Reading& r) {
    const Car& c = r.car;
    const Session& s = r.session;
    return {{
        {"AIR", plain(fmt::format("{:.1f} °C", c.air_temp_c))},
        {"ROAD", plain(fmt::format("{:.1f} °C", c.road_temp_c))},
        {"GRIP", r.capabilities.track_grip ? plain(fmt::format("{:.1f} %", s.surface_grip * 100.0f)) : missing()},
        {"WIND", r.capabilities.wind
                     ? plain(fmt::format("{:.1f} km/h · {:.0f}°", s.wind_speed_kmh, s.wind_direction_deg))
                     : missing()},
        {"TIME LEFT", plain(widgets::lap_time_text(saturate_cast<std::int32_t>(s.session_time_left_ms)))},
        {"POSITION", s.position > 0 ? plain(fmt::format("P{}", s.position)) : missing()},
    }};
}

}  // namespace korvane
