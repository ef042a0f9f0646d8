#pragma once

// A 5,400-sample GT3 lap on which every after-lap finding speaks, shared by the debrief's
// tests and its benchmark so both look at the same lap.

#include "telemetry/lap.h"

namespace korvane::testing {

inline LapRecord lap_with_every_debrief_finding() {
    LapRecord lap;
    lap.car_model = "ks_audi_r8_lms";
    lap.telemetry_trace.resize(5400);
    lap.avg_wheels_pressure = {29.0f, 29.0f, 25.0f, 25.0f};
    lap.avg_tyre_temp = {101, 101, 60, 60};
    lap.avg_tyre_temp_i = {100, 100, 62, 62};
    lap.avg_tyre_temp_o = {80, 80, 60, 60};
    lap.max_brake_temp = {700, 600, 400, 400};
    lap.avg_ride_height = {0.010f, 0.030f};
    lap.oversteer_count = 5;
    lap.understeer_count = 1;
    lap.lockup_count = 4;
    lap.scrubbing_incidents = 3;
    lap.max_steering_over_rotation = 12.0f;
    lap.coasting_percent = 20.0f;
    return lap;
}

}  // namespace korvane::testing
