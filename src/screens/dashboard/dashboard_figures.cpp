#include "screens/dashboard/dashboard_figures.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/numeric.h"
#include "widgets/readouts.h"
#include "base/signed_text.h"

namespace korvane {
namespace {

std::string percent_of(float fraction) { return fmt::format("{:.0f} %", fraction * 100.0f); }

// An aid that is not working says nothing: the warning colour only once it shows above 0 %.
Tone working_tone(float fraction) { return percent_of(fraction) == "0 %" ? Tone::Weak : Tone::Warning; }

// A text the game gives, "—" when it gives none.
Shown given_text(const std::string& text) { return text.empty() ? missing_value() : Shown{text}; }

}  // namespace

Shown missing_value() { return {"—", Tone::Weak}; }

const Advice* pick_top_advice(std::span<const Advice> advice) {
    if (advice.empty()) return nullptr;
    const Advice* chosen = &advice.front();
    for (const Advice& a : advice.subspan(1)) {
        const auto s = static_cast<std::uint8_t>(a.severity);
        const auto cs = static_cast<std::uint8_t>(chosen->severity);
        if (s > cs || (s == cs && total_order_key(a.score) >= total_order_key(chosen->score))) chosen = &a;
    }
    return chosen;
}

std::string gear_text(std::int32_t gear) {
    if (gear < 0) return "R";
    if (gear == 0) return "N";
    return fmt::format("{}", gear);
}

std::int32_t whole_ms(float ms) {
    if (std::isnan(ms)) return 0;
    if (ms >= 2147483647.0f) return std::numeric_limits<std::int32_t>::max();
    if (ms <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(ms);
}

CockpitFigures cockpit_figures(const Reading& reading) {
    const Car& car = reading.car;
    CockpitFigures f;
    f.readouts = {{{"KM/H", fmt::format("{:.0f}", car.speed_kmh), Tone::White},
                   {"GEAR", gear_text(car.gear), Tone::Emphasis},
                   {"RPM", fmt::format("{}", car.rpm), Tone::Accent}}};
    f.throttle = {"THROTTLE", car.throttle, percent_of(car.throttle), Tone::Good};
    f.brake = {"BRAKE", car.brake, percent_of(car.brake), Tone::Alarm};
    f.steering = {"STEERING", car.steer_angle, signed_fixed(car.steer_angle * 100.0f, 0) + " %", Tone::Accent};
    return f;
}

std::array<GridLine, 6> session_figures(const Reading& reading) {
    const Car& car = reading.car;
    return {{{"CAR", given_text(reading.fixed.car_model)},
             {"TRACK", given_text(reading.fixed.track)},
             // Laps completed; TELEMETRY's ON LAP is the one being driven.
             {"LAPS DONE", {fmt::format("{}", reading.session.completed_laps)}},
             {"FUEL", {fmt::format("{:.1f} L", car.fuel_litres)}},
             {"AIR", {fmt::format("{:.1f} °C", car.air_temp_c)}},
             {"ROAD", {fmt::format("{:.1f} °C", car.road_temp_c)}}}};
}

std::array<GridLine, 6> lap_figures(const Reading& reading) {
    const Session& s = reading.session;
    auto time = [](std::int32_t ms) { return ms <= 0 ? missing_value() : Shown{widgets::lap_time_text(ms)}; };
    // Widened first: a sector count from the game at the top of the range stays exact.
    const std::int64_t sector = static_cast<std::int64_t>(s.current_sector) + 1;
    return {{{"CURRENT", time(s.current_lap_ms)},
             {"LAST", time(s.last_lap_ms)},
             {"BEST", time(s.best_lap_ms)},
             {"SECTOR", {fmt::format("{}", sector)}},
             {"POSITION", s.position > 0 ? Shown{fmt::format("P{}", s.position)} : missing_value()},
             {"TIME LEFT", time(whole_ms(s.session_time_left_ms))}}};
}

AidsFigures aids_figures(const Reading& reading) {
    const Car& car = reading.car;
    const Session& s = reading.session;
    AidsFigures f;
    f.settings = {{{"TC", {fmt::format("level {}", car.tc_level)}},
                   {"ABS", {fmt::format("level {}", car.abs_level)}},
                   {"ENGINE MAP", {fmt::format("{}", s.engine_map)}},
                   {"BRAKE BIAS", {fmt::format("{:.1f} %", car.brake_bias * 100.0f)}}}};
    const bool clipping = car.force_feedback > 1.0f;
    f.meters = {{{"TC CUTTING", car.tc_in_action, percent_of(car.tc_in_action), working_tone(car.tc_in_action)},
                 {"ABS WORKING", car.abs_in_action, percent_of(car.abs_in_action), working_tone(car.abs_in_action)},
                 {"FORCE FEEDBACK", clipping ? 1.0f : car.force_feedback, percent_of(car.force_feedback),
                  clipping ? Tone::Alarm : Tone::Accent}}};
    return f;
}

ConditionsFigures conditions_figures(const Reading& reading) {
    const Car& car = reading.car;
    const Session& s = reading.session;
    const Capabilities& cap = reading.capabilities;
    ConditionsFigures f;
    f.air = {{{"AIR", {fmt::format("{:.1f} °C", car.air_temp_c)}},
              {"ROAD", {fmt::format("{:.1f} °C", car.road_temp_c)}},
              {"GRIP", cap.track_grip ? Shown{fmt::format("{:.1f} %", s.surface_grip * 100.0f)} : missing_value()}}};
    f.wind = {{{"WIND", cap.wind ? Shown{fmt::format("{:.1f} km/h · {:.0f}°", s.wind_speed_kmh, s.wind_direction_deg)}
                                 : missing_value()},
               {"RIDE HEIGHT", cap.ride_height ? Shown{fmt::format("{:.0f} / {:.0f} mm", car.ride_height_m[0] * 1000.0f,
                                                                  car.ride_height_m[1] * 1000.0f)}
                                               : missing_value()},
               {"COMPOUND", given_text(s.compound)}}};
    return f;
}

DamageFigures damage_figures(const Reading& reading) {
    DamageFigures f;
    f.reported = reading.capabilities.damage;
    if (!f.reported) return f;
    const std::array<float, 5>& d = reading.car.damage;
    // The bars share one scale so the parts compare; at least 30, so light damage looks light.
    float scale = 30.0f;
    for (float v : d)
        if (v > scale) scale = v;
    constexpr std::array<std::string_view, 5> labels = {"FRONT", "REAR", "LEFT", "RIGHT", "CENTRE"};
    for (std::size_t i = 0; i < d.size(); ++i) {
        const float v = d[i];
        MeterFigure& m = f.meters[i];
        if (std::isnan(v)) {
            m = {labels[i], 0.0f, "—", Tone::Weak};
        } else if (v <= 0.0f) {
            m = {labels[i], 0.0f, "clean", Tone::Good};
        } else {
            m = {labels[i], std::min(v / scale, 1.0f), fmt::format("{:.1f}", v), v < 15.0f ? Tone::Warning : Tone::Alarm};
        }
    }
    const std::int32_t off = reading.car.tyres_off_track;
    f.wheels_off = {fmt::format("{}", off), off >= 3 ? Tone::Warning : Tone::Text};
    return f;
}

}  // namespace korvane
