#include "screens/car/car_figures.h"
#include "base/signed_text.h"
#include "screens/look_colours.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

namespace korvane::car {
namespace {

constexpr float k_full_load_n = 6000.0f;

std::uint8_t green_of(float g) { return static_cast<std::uint8_t>(std::clamp(g, 0.0f, 255.0f)); }

float clamp01(float t) { return std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f); }

}  // namespace

ui::Rgba8 tread_colour(float v, float low, float high) {
    if (v <= 0.0f) return ui::rgb(60, 60, 60);
    if (v < low) return cold_colour(v, low);
    if (v > high) {
        const float t = clamp01((v - high) / std::max(high, 1.0f));
        return ui::rgb(255, green_of(120.0f - 120.0f * t), 60);
    }
    return ui::rgb(63, 208, 127);
}

std::array<WheelSummary, 4> wheel_summaries(const Reading& r, const TemperatureWindows& w) {
    const Car& c = r.car;
    const Capabilities& caps = r.capabilities;
    std::array<WheelSummary, 4> out;
    for (std::size_t i = 0; i < 4; ++i) {
        WheelSummary& s = out[i];
        s.core_text = fmt::format("{:.0f} °C", c.tyre_core_temp_c[i]);
        s.pressure_text = fmt::format("{:.1f} psi", c.tyre_pressure_psi[i]);
        if (caps.tyre_wear) {
            s.wear_text = fmt::format("{:.0f}% tread", c.tyre_wear[i]);
        } else if (caps.brake_wear) {
            s.wear_text = fmt::format("{:.1f} mm pad", c.brake_pad_mm[i]);
        } else {
            s.wear_text = "—";
        }
        s.edges_known = caps.tyre_edge_temps;
        if (s.edges_known) {
            s.inner_colour = tread_colour(c.tyre_temp_inner_c[i], w.tyre_low, w.tyre_high);
            s.middle_colour = tread_colour(c.tyre_temp_middle_c[i], w.tyre_low, w.tyre_high);
            s.outer_colour = tread_colour(c.tyre_temp_outer_c[i], w.tyre_low, w.tyre_high);
        }
        s.core_colour = tread_colour(c.tyre_core_temp_c[i], w.tyre_low, w.tyre_high);
    }
    return out;
}

std::optional<float> body_roll(const CarShapeView* shape, float suspension_sign,
                               const std::array<float, 4>& t) {
    if (shape == nullptr || !shape->wheels || suspension_sign == 0.0f) return std::nullopt;
    const float track = std::fabs((*shape->wheels)[0].at[0] - (*shape->wheels)[1].at[0]);
    if (!(track >= 0.5f)) return std::nullopt;
    const float y = suspension_sign * ((t[1] + t[3]) / 2.0f - (t[0] + t[2]) / 2.0f);
    return std::atan2(y, track);
}

std::array<MeterFigure, 4> load_meters(const Reading& r) {
    std::array<MeterFigure, 4> out;
    for (std::size_t i = 0; i < 4; ++i) {
        const float load = r.car.wheel_load[i];
        out[i] = {k_wheel_names[i], clamp01(load / k_full_load_n), fmt::format("{:.0f} N", load), Tone::Accent};
    }
    return out;
}

std::array<MeterFigure, 4> slip_meters(const Reading& r) {
    std::array<MeterFigure, 4> out;
    for (std::size_t i = 0; i < 4; ++i) {
        const float slip = r.car.wheel_slip[i];
        const Tone tone = slip > 0.6f ? Tone::Alarm : slip > 0.33f ? Tone::Warning : Tone::Good;
        out[i] = {k_wheel_names[i], clamp01(slip), fmt::format("{:.2f}", slip), tone};
    }
    return out;
}

NowCell tread_row_value(const Reading& r, std::size_t i) {
    if (!r.capabilities.tyre_edge_temps) return {"—", true, std::nullopt};
    const Car& c = r.car;
    return {fmt::format("{:.0f} / {:.0f} / {:.0f} °C   Δ{}", c.tyre_temp_inner_c[i], c.tyre_temp_middle_c[i],
                        c.tyre_temp_outer_c[i], signed_fixed(c.tyre_temp_inner_c[i] - c.tyre_temp_outer_c[i], 0)),
            false, std::nullopt};
}

std::array<NowCell, 2> brake_row_values(const Reading& r, std::size_t i, float reference) {
    const Car& c = r.car;
    NowCell temperature{fmt::format("{:.0f} °C", c.brake_temp_c[i]), false, brake_band(c.brake_temp_c[i], reference)};
    NowCell pad = r.capabilities.brake_wear ? NowCell{fmt::format("{:.1f} mm", c.brake_pad_mm[i]), false, std::nullopt}
                                            : NowCell{"—", true, std::nullopt};
    return {std::move(temperature), std::move(pad)};
}

}  // namespace korvane::car
