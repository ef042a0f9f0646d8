#pragma once

// What every rule of one engineer pass works with. Each rule lives in its own
// file and appends its findings to `advice` in the order the pass calls it.

#include <vector>

#include "base/clock.h"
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

// A configured value still at its default: within 0.01 of it.
inline bool at_default(float value, float default_value) {
    return value - default_value < 0.01f && default_value - value < 0.01f;
}

}  // namespace korvane
