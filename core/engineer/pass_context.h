#pragma once

// What every rule of one engineer pass works with. Each rule lives in its own
// file and appends its findings to `advice` in the order the pass calls it.

#include <vector>

#include "base/clock.h"
#include "config/app_config.h"
#include "engineer/advice.h"
#include "engineer/engineer_state.h"
#include "telemetry/reading.h"

namespace korvane {

struct PassContext {
    EngineerState& state;
    const Car& car;
    const Session& session;
    const Clock& clock;
    std::vector<Advice>& advice;

    Language language() const { return state.config.language; }
    const AlertsConfig& alerts() const { return state.config.alerts; }
};

}  // namespace korvane
