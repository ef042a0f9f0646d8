#pragma once

// The bodies of the DASHBOARD's six small panels. Each draws into the panel's area (past its
// title) from the newest reading, through the figures of dashboard_figures.h.

#include "telemetry/reading.h"
#include "ui/colour.h"
#include "screens/dashboard/dashboard_figures.h"

namespace korvane {

void cockpit_body(const Reading& reading);
void session_body(const Reading& reading);
void lap_timing_body(const Reading& reading);
void aids_body(const Reading& reading);
void conditions_body(const Reading& reading);
void damage_body(const Reading& reading);

}  // namespace korvane
