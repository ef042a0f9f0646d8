#pragma once

// Small hand-made laps for the ENGINEER screen's tests.

#include <cstdint>
#include <memory>
#include <vector>

#include "telemetry/lap.h"

namespace korvane::testing {

inline SharedLap lap_of(std::uint32_t number, std::int32_t time_ms, bool valid = true, std::size_t samples = 10) {
    LapRecord lap;
    lap.lap_number = number;
    lap.lap_time_ms = time_ms;
    lap.valid = valid;
    lap.telemetry_trace.resize(samples);
    return std::make_shared<const LapRecord>(std::move(lap));
}

template <class Edit>
SharedLap edited_lap(std::uint32_t number, std::int32_t time_ms, Edit edit) {
    LapRecord lap = *lap_of(number, time_ms);
    edit(lap);
    return std::make_shared<const LapRecord>(std::move(lap));
}

}  // namespace korvane::testing
