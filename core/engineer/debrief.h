#pragma once

// The engineer's verdict on one finished lap as a whole: what to change, why, what
// the lap showed and what to watch next run. Pure and cheap: the ENGINEER screen
// builds it afresh on every frame it draws.

#include <vector>

#include "config/app_config.h"
#include "engineer/advice.h"
#include "telemetry/lap.h"

namespace korvane {

// Findings worst first, section order kept among equals; empty for a clean lap.
std::vector<Advice> build_debrief(const LapRecord& lap, const AppConfig& config);

}  // namespace korvane
