#pragma once

// The engineer's verdict on one finished lap as a whole: what to change, why, what
// the lap showed and what to watch next run. Pure and cheap: the ENGINEER screen
// builds it afresh on every frame it draws.

#include <optional>
#include <vector>

#include "config/app_config.h"
#include "engineer/advice.h"
#include "engineer/tyre_pressure.h"
#include "telemetry/lap.h"

namespace korvane {

// Findings worst first, section order kept among equals; empty for a clean lap. The pressures
// are judged against `targets` (the live one target of each wheel, wheel_pressure_targets);
// without them, against the targets of the configuration and the lap's car class.
std::vector<Advice> build_debrief(const LapRecord& lap, const AppConfig& config,
                                  const std::optional<WheelTargets>& targets = std::nullopt);

}  // namespace korvane
