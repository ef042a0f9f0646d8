#pragma once

// What the LIVE FEED tab shows, worked out without a window: the last lap's driving style,
// the tyres and brakes of the newest reading, and the stint's sums. The panels only draw these.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engineer/temperature_windows.h"
#include "screens/telemetry/now_figures.h"
#include "telemetry/lap.h"
#include "telemetry/reading.h"

namespace korvane {

// The tyre window and brake limits the tab judges by; nothing on this screen pulses.
using CornerLimits = TemperatureWindows;

struct StyleMeter {
    std::string_view label;
    float fraction = 0.0f;  // the meter holds it to 0..1
    std::string text;
};

struct CountLine {
    std::string_view label;
    std::string text;
};

struct DrivingStyle {
    std::array<StyleMeter, 3> meters;  // Smoothness, Grip usage, Trail Braking
    std::array<CountLine, 3> counts;   // LOCKUPS, WHEELSPIN, OVER-ROTATIONS
};

DrivingStyle driving_style(const LapRecord& lap);

// One row per wheel: CORE, TREAD I/O, PRESSURE, WEAR (no colour bands).
inline constexpr std::array<std::string_view, 5> k_tyres_now_headings{"", "CORE", "TREAD I/O", "PRESSURE", "WEAR"};
std::array<std::array<NowCell, 4>, 4> tyres_now_rows(const Reading& r, TempUnit temp = TempUnit::Celsius,
                                                     PressureUnit pressure = PressureUnit::Psi);

struct BrakeMeter {
    std::string_view label;
    float fraction = 0.0f;  // full at 1.2 × the limit
    std::string text;
    Band band;
};

std::array<BrakeMeter, 4> brakes_now_meters(const Reading& r, const CornerLimits& limits,
                                            TempUnit temp = TempUnit::Celsius);

// The stint so far over every finished lap. Times are ms; the sums are taken in 64 bits and
// shown saturated to the 32-bit range.
struct StintFigures {
    std::size_t laps = 0;
    std::int32_t best_ms = 0;  // over the timed laps; 0 when none is timed
    std::int32_t average_ms = 0;
    std::int32_t spread_ms = 0;
    float fuel_l = 0.0f;
    std::int32_t lockups = 0;
    std::int32_t wheelspin = 0;
    std::int32_t understeer = 0;
    std::int32_t scrubbing = 0;
    float top_speed_kmh = 0.0f;  // of the last lap
    float peak_lat_g = 0.0f;
    float hardest_brake_g = 0.0f;  // a deceleration, 0 or more
};

StintFigures stint_figures(std::span<const SharedLap> laps);

std::array<CountLine, 4> stint_times_lines(const StintFigures& s);
std::array<CountLine, 4> stint_counts_lines(const StintFigures& s);
std::array<CountLine, 4> stint_fuel_lines(const StintFigures& s);

inline constexpr std::string_view k_no_style_yet =
    "no lap has finished yet — the driving style is read from each lap as it ends";
inline constexpr std::string_view k_no_stint_yet = "no lap has finished yet — the stint starts at the line";
inline constexpr std::string_view k_nothing_to_say = "nothing to say — the car is where it should be";

}  // namespace korvane
