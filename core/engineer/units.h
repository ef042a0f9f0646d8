#pragma once

// How findings write temperatures and pressures in the configured units.

#include <string>
#include <string_view>

#include "config/app_config.h"

namespace korvane {

// How a measured value set against the bound it crossed is rounded to the digits shown:
// away from the bound (down for a value below a window, up for one above), so the text never
// shows the value equal to the bound it is said to cross.
enum class Rounding { Nearest, Down, Up };

// A temperature as whole degrees: "70°C", or 1.8 × value + 32 as "158°F".
std::string temperature_text(float celsius, TempUnit unit, Rounding rounding = Rounding::Nearest);
// The same in two steps: the number in the unit, cut to the digits shown toward the side
// asked, then its text. Equal numbers give equal texts.
double temperature_shown(float celsius, TempUnit unit, Rounding rounding = Rounding::Nearest);
std::string temperature_shown_text(double shown, TempUnit unit);
// A temperature as the tables write it, with a space and `decimals` digits: "55 °C", "131 °F".
std::string temperature_table_text(float celsius, TempUnit unit, int decimals = 0);
// A pressure difference with its sign in the unit's digits: "+0.4", "-0.03".
std::string pressure_difference_text(float psi, PressureUnit unit);
// A temperature difference: "18°C", or 1.8 × value as "33°F" (no offset).
std::string temperature_difference_text(float celsius, TempUnit unit);
float temperature_difference_in(float celsius, TempUnit unit);

// A pressure in the configured unit: "29.0 psi", "2.00 bar", "199.9 kPa".
std::string pressure_text(float psi, PressureUnit unit, Rounding rounding = Rounding::Nearest);
double pressure_shown(float psi, PressureUnit unit, Rounding rounding = Rounding::Nearest);
std::string pressure_shown_text(double shown, PressureUnit unit);
float pressure_in(float psi, PressureUnit unit);
std::string_view pressure_unit_word(PressureUnit unit);
// The psi value rounded to the step the unit shows (0.1 psi, 0.01 bar, 0.1 kPa), halves away
// from zero, and given back in psi: a target rounded once, whose text is the same wherever
// pressure_text writes it. A value a hair under a half (27.249998 for 27.25) counts as the half.
float pressure_on_shown_step(float psi, PressureUnit unit);
// The number of a finding's item as its headline writes it: "27.5 psi", "1.90 bar", "12 mm".
std::string item_number_text(float value, std::string_view unit);

// Laps a figure says the car can still do (on fuel, on tyres, on the clock), cut down to
// `decimals` digits: a driver told 16 runs dry in the sixteenth, so the text never shows more
// than the figure holds. 0 or less, or no number, shows 0.
double laps_left_shown(float laps, int decimals);
// "15" or "15.6".
std::string laps_left_text(float laps, int decimals);

}  // namespace korvane
