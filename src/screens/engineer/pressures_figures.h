#pragma once

// What the PRESSURES tab shows, worked out without a window: the hot target of each axle,
// the cold pressure to set in the pits, and how each tyre stands against its target now.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/app_config.h"
#include "engineer/tyre_pressure.h"
#include "screens/engineer/live_figures.h"
#include "screens/engineer/post_stint_figures.h"
#include "telemetry/car_class.h"
#include "telemetry/reading.h"
#include "ui/tone.h"

namespace korvane {

struct PressureFigures {
    std::optional<CarClass> car_class;
    PressureUnit unit = PressureUnit::Psi;
    TempUnit temp_unit = TempUnit::Celsius;
    float target_front = 0.0f;  // psi, hot: the axle's, the grip allowance left out
    float target_rear = 0.0f;
    // The engineer's one target of each wheel, what TARGET HOT, OFF TARGET and the meters show.
    WheelTargets targets{};
    bool grip_measured = false;
    float grip = 1.0f;
    float air_c = 0.0f;
    float cold_front = 0.0f;  // psi, rounded to one decimal
    float cold_rear = 0.0f;
};

// The warm-up rise of the pressure from the air temperature (taken as 0 to 50 °C), psi.
float warm_up_rise(float air_c);
// What a green track asks for: up to 0.24 psi below full grip (grip taken as at least 0.8).
float cold_grip_allowance(float grip);
// target − rise − allowance, never below 15 psi, to one decimal (halves away from zero).
float cold_pressure(float target_hot, float air_c, float grip);

PressureFigures pressure_figures(const Reading& r, const AppConfig& config,
                                 const std::optional<std::pair<float, float>>& car_targets);

// The COLD PRESSURE TARGET grid, top to bottom.
std::vector<GridLine> cold_target_lines(const PressureFigures& p);

inline constexpr std::string_view k_cold_pressure_note =
    "Pressure is set cold and read hot. The figure above is what to put in the tyre in the pits so that it arrives "
    "at the target once the tyre is working — which is the only pressure that matters and the only one a driver "
    "cannot set directly.";

// Good below 0.3 psi off the target, warning below 0.8, else alarm.
Tone off_target_tone(float off_psi);

inline constexpr std::array<std::string_view, 5> k_per_corner_headings{"", "HOT", "OFF TARGET", "TYRE", "TREAD Δ"};

struct CornerPressureRow {
    Shown hot;
    Shown off_target;
    NowCell tyre;  // banded against the tyre window
    Shown tread_delta;
};

std::array<CornerPressureRow, 4> per_corner_rows(const Reading& r, const PressureFigures& p, const CornerLimits& limits);

struct PressureMeter {
    std::string_view label;
    float fraction = 0.0f;  // target ± 1.5 psi across the bar
    std::string text;
    Tone tone = Tone::Good;
};

std::array<PressureMeter, 4> per_corner_meters(const Reading& r, const PressureFigures& p);

}  // namespace korvane
