#pragma once

// The ENGINEER screen's panel bodies: thin drawing over the figures beside them.

#include <span>

#include "config/app_config.h"
#include "engineer/advice.h"
#include "screens/engineer/live_figures.h"
#include "screens/engineer/post_stint_figures.h"
#include "screens/engineer/pressures_figures.h"
#include "screens/engineer/attribution.h"
#include "telemetry/lap.h"
#include "telemetry/reading.h"

namespace korvane {

// A cell of the current grid: the weak dash when missing, else the text at 14 in its tone.
void figure_cell(const Shown& cell);
// A weak label on the value's baseline, the value, the end of the row.
void figure_line(const GridLine& line);
// One lower-case sentence in weak text at 14 for a panel that cannot answer yet.
void missing_data_text(std::string_view text);

// LIVE FEED
void live_advice_body(std::span<const Advice> advice);
void driving_style_body(const LapRecord* last);
void tyres_now_body(const Reading& r, const AppConfig& config);
void brakes_now_body(const Reading& r, const CornerLimits& limits, TempUnit unit);
void stint_so_far_body(std::span<const SharedLap> laps);

// POST-STINT
void what_to_fix_body(std::span<const SharedLap> laps, std::span<const Advice> debrief);
void where_to_find_the_time_body(const TimeToFind& time);
void where_it_got_worst_body(bool has_lap, std::span<const HeatFinding> findings);
void lap_that_ended_body(std::span<const SharedLap> laps, std::span<const CornerMeasure> last_corners);
void car_or_driving_body(std::span<const SharedLap> laps, std::span<const Attribution> findings);
void attribution_header(const Attribution& finding);
void stint_change_body(std::span<const SharedLap> laps, const AppConfig& config);
void lap_by_lap_body(std::span<const SharedLap> laps);

// PRESSURES
void cold_pressure_target_body(const PressureFigures& p);
void now_per_corner_body(const Reading& r, const PressureFigures& p, const CornerLimits& limits);

}  // namespace korvane
