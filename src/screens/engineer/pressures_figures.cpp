#include "screens/engineer/pressures_figures.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "base/signed_text.h"
#include "engineer/tyre_pressure.h"
#include "engineer/units.h"

namespace korvane {
namespace {

constexpr double k_least_cold_psi = 15.0;
constexpr float k_single_target_gap = 0.05f;

Shown text_cell(std::string text, Tone tone = Tone::Text) { return {std::move(text), tone}; }

float target_of(std::size_t wheel, const PressureFigures& p) { return p.targets[wheel]; }


}  // namespace

float warm_up_rise(float air_c) {
    const float air = std::clamp(std::isnan(air_c) ? 0.0f : air_c, 0.0f, 50.0f);
    return 0.08f * (85.0f - air);
}

float cold_grip_allowance(float grip) {
    const float g = std::max(std::isnan(grip) ? 1.0f : grip, 0.8f);
    return g >= 1.0f ? 0.0f : std::min(1.2f * (1.0f - g), 0.24f);
}

float cold_pressure(float target_hot, float air_c, float grip) {
    const double cold = std::max(static_cast<double>(target_hot) - warm_up_rise(air_c) - cold_grip_allowance(grip),
                                 k_least_cold_psi);
    // fmt rounds halves to even on the binary value; the pits want halves away from zero.
    return static_cast<float>(std::round(cold * 10.0) / 10.0);
}

PressureFigures pressure_figures(const Reading& r, const AppConfig& config,
                                 const std::optional<std::pair<float, float>>& car_targets) {
    PressureFigures p;
    p.car_class = car_class_of(r.fixed.car_model);
    p.target_front = hot_pressure_target(Axle::Front, config, car_targets, p.car_class);
    p.target_rear = hot_pressure_target(Axle::Rear, config, car_targets, p.car_class);
    p.grip_measured = r.capabilities.track_grip;
    p.grip = p.grip_measured ? r.session.surface_grip : 1.0f;
    p.air_c = r.car.air_temp_c;
    p.unit = config.pressure_unit;
    p.temp_unit = config.temp_unit;
    p.targets = wheel_pressure_targets(config, car_targets, p.car_class,
                                       grip_allowance(p.grip_measured, r.session.surface_grip));
    p.cold_front = cold_pressure(p.target_front, p.air_c, p.grip);
    p.cold_rear = cold_pressure(p.target_rear, p.air_c, p.grip);
    return p;
}

std::vector<GridLine> cold_target_lines(const PressureFigures& p) {
    const bool one_target = p.targets[0] == p.targets[2];
    const bool one_cold = std::fabs(p.target_front - p.target_rear) < k_single_target_gap;
    const auto psi_text = [&](float psi) { return pressure_text(psi, p.unit); };
    std::vector<GridLine> lines;
    if (one_target) {
        lines.push_back({"TARGET HOT", text_cell(psi_text(p.targets[0]))});
    } else {
        lines.push_back({"TARGET HOT · FRONT", text_cell(psi_text(p.targets[0]))});
        lines.push_back({"TARGET HOT · REAR", text_cell(psi_text(p.targets[2]))});
    }
    lines.push_back({"AMBIENT", text_cell(temperature_table_text(p.air_c, p.temp_unit, 1))});
    lines.push_back({"TRACK GRIP", p.grip_measured ? text_cell(fmt::format("{:.0f} %", p.grip * 100.0f))
                                                   : text_cell("not measured", Tone::Weak)});
    lines.push_back({"CAR CLASS", text_cell(std::string(car_class_name(p.car_class)))});
    if (one_cold) {
        lines.push_back({"SET COLD", text_cell(psi_text(p.cold_front))});
    } else {
        lines.push_back({"SET COLD · FRONT", text_cell(psi_text(p.cold_front))});
        lines.push_back({"SET COLD · REAR", text_cell(psi_text(p.cold_rear))});
    }
    return lines;
}

Tone off_target_tone(float off_psi) {
    const float size = std::fabs(off_psi);
    if (size < 0.3f) return Tone::Good;
    if (size < 0.8f) return Tone::Warning;
    return Tone::Alarm;
}

std::array<CornerPressureRow, 4> per_corner_rows(const Reading& r, const PressureFigures& p, const CornerLimits& limits) {
    std::array<CornerPressureRow, 4> rows;
    const Car& c = r.car;
    for (std::size_t w = 0; w < 4; ++w) {
        const float off = c.tyre_pressure_psi[w] - target_of(w, p);
        CornerPressureRow& row = rows[w];
        row.hot = text_cell(pressure_text(c.tyre_pressure_psi[w], p.unit));
        row.off_target = text_cell(pressure_difference_text(off, p.unit), off_target_tone(off));
        row.tyre = {temperature_table_text(c.tyre_core_temp_c[w], p.temp_unit), false,
                    Band{c.tyre_core_temp_c[w], {limits.tyre_low, limits.tyre_high, false}, 10.0f}};
        row.tread_delta = r.capabilities.tyre_edge_temps
                              ? text_cell(signed_fixed(c.tyre_temp_inner_c[w] - c.tyre_temp_outer_c[w], 0))
                              : missing_value();
    }
    return rows;
}

std::array<PressureMeter, 4> per_corner_meters(const Reading& r, const PressureFigures& p) {
    std::array<PressureMeter, 4> meters;
    for (std::size_t w = 0; w < 4; ++w) {
        const float psi = r.car.tyre_pressure_psi[w];
        const float target = target_of(w, p);
        const float fraction = (psi - (target - 1.5f)) / 3.0f;
        meters[w] = {k_wheel_names[w], std::isfinite(fraction) ? std::clamp(fraction, 0.0f, 1.0f) : 0.0f,
                     pressure_text(psi, p.unit),
                     off_target_tone(psi - target)};
    }
    return meters;
}

}  // namespace korvane
