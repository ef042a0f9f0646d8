#pragma once

// The engineer pass: every rule over one reading, findings sorted worst first.

#include <string_view>
#include <vector>

#include "base/clock.h"
#include "engineer/advice.h"
#include "engineer/engineer_state.h"
#include "telemetry/reading.h"

namespace korvane {

// Runs once per reading after the session work has updated the counters in
// `state`. Changes the state only through the debounce table and the
// over-rotation reset. `clock` is read once: every debounce test of the pass sees that instant.
std::vector<Advice> run_engineer(EngineerState& state, const Car& car, const Session& session,
                                 const Clock& clock);

// Whether a condition keyed `key` may be reported now: true once it has held for
// 1 s; a gap shorter than 2 s keeps its start, a longer one forgets it.
bool debounce_condition(EngineerState& state, std::string_view key, bool active,
                        const Clock& clock);

// "Street", "Wet" or "Racing" from the session's compound name.
std::string_view classify_compound(std::string_view compound);

}  // namespace korvane
