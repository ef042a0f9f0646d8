#pragma once

// The bodies of the NOW tab's panels, each a grid drawn from the figures of now_figures.h,
// and the caption-and-value row that other screens' panels share.

#include <string>
#include <string_view>

#include "screens/telemetry/now_figures.h"
#include "engineer/temperature_windows.h"
#include "telemetry/reading.h"

namespace korvane {

// The caption (11, weak) in the current grid cell, the value (14) in the next, then the end
// of the row.
void caption_value_cell(std::string_view caption, std::string value);

enum class BandPulse : bool { On, Off };

// A value in the next grid cell: "—" in weak text when the game does not report it, else at
// 14 in its band colour (the alarm pulsing unless asked not to) or the normal text colour.
void now_value_cell(const NowCell& cell, BandPulse pulse = BandPulse::On);

void now_tyres_body(const Reading& r, const TemperatureWindows& w);
void now_brakes_body(const Reading& r, const TemperatureWindows& w);
void now_chassis_body(const Reading& r);
void now_electronics_body(const Reading& r);
void now_grip_body(const Reading& r);
void now_lap_body(const Session& s);
void now_conditions_body(const Reading& r);

}  // namespace korvane
