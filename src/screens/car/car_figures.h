#pragma once

// What THE CAR shows, worked out from the newest reading without a window: each wheel's
// summary for the drawing (texts and tread colours), the body's roll, and the texts, colours
// and fractions of the panel's tables and meters.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "screens/car/car_geometry.h"
#include "screens/dashboard/dashboard_figures.h"
#include "screens/telemetry/now_figures.h"
#include "engineer/temperature_windows.h"
#include "telemetry/reading.h"
#include "ui/colour.h"

namespace korvane::car {

struct WheelSummary {
    std::string core_text;      // "84 °C"
    std::string pressure_text;  // "27.5 psi"
    std::string wear_text;      // "97% tread", "11.2 mm pad" or "—"
    bool edges_known = false;
    ui::Rgba8 inner_colour;  // the three tread colours only when edges_known
    ui::Rgba8 middle_colour;
    ui::Rgba8 outer_colour;
    ui::Rgba8 core_colour;
};

// A fixed scale that does not follow the look: grey for no reading, blue below the window
// (deeper toward 0 °C), green inside it with both ends, orange to red above it.
ui::Rgba8 tread_colour(float temperature_c, float tyre_low, float tyre_high);

std::array<WheelSummary, 4> wheel_summaries(const Reading& r, const TemperatureWindows& w);

// The body's roll in radians, positive when the sign-corrected right-hand travel is the
// larger; none without a model with four wheels, a front track of 0.5 m or more and a
// learnt suspension sign.
std::optional<float> body_roll(const CarShapeView* shape, float suspension_sign,
                               const std::array<float, 4>& suspension_travel);

// LOAD ON EACH CORNER: 6000 N fills a bar.
std::array<MeterFigure, 4> load_meters(const Reading& r);
// HOW HARD EACH TYRE IS SLIPPING: good up to 0.33, warning up to 0.6, alarm above.
std::array<MeterFigure, 4> slip_meters(const Reading& r);

// The tread grid's value: "inner / middle / outer °C   Δ±inner−outer", or "—".
NowCell tread_row_value(const Reading& r, std::size_t wheel);

// The brakes grid's two values: the temperature against the wheel's reference, and the pad.
std::array<NowCell, 2> brake_row_values(const Reading& r, std::size_t wheel, float brake_reference);

inline constexpr std::string_view k_tread_heading = "TREAD  INNER / MIDDLE / OUTER";
inline constexpr std::string_view k_load_heading = "LOAD ON EACH CORNER";
inline constexpr std::string_view k_brakes_heading = "BRAKES  TEMPERATURE / PAD";
inline constexpr std::string_view k_slip_heading = "HOW HARD EACH TYRE IS SLIPPING";

}  // namespace korvane::car
