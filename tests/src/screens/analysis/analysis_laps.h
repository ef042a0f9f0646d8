#pragma once

// Small session laps for the ANALYSIS tests: a number, a time, a validity and a trace whose
// lap position rises evenly, one sample every `step_ms`.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "telemetry/lap.h"

namespace korvane::testing {

inline LapData lap_data(std::uint32_t number, std::int32_t ms, bool valid, std::size_t samples = 20,
                        std::int32_t step_ms = 100) {
    LapData lap;
    lap.lap_number = number;
    lap.lap_time_ms = ms;
    lap.valid = valid;
    for (std::size_t i = 0; i < samples; ++i) {
        TelemetryPoint p;
        p.distance = samples > 1 ? static_cast<float>(i) / static_cast<float>(samples - 1) : 0.0f;
        p.time_ms = static_cast<std::int32_t>(i) * step_ms;
        p.speed = static_cast<float>(number);  // tells the laps apart in a trace
        lap.telemetry_trace.push_back(p);
    }
    return lap;
}

inline SharedLap shared_lap(std::uint32_t number, std::int32_t ms, bool valid, std::size_t samples = 20) {
    return std::make_shared<const LapData>(lap_data(number, ms, valid, samples));
}

// Laps 1..n, valid, each a second slower than the one before from 90 s.
inline std::vector<SharedLap> session_laps(std::uint32_t n) {
    std::vector<SharedLap> laps;
    for (std::uint32_t i = 1; i <= n; ++i) laps.push_back(shared_lap(i, 90000 + static_cast<std::int32_t>(i) * 1000, true));
    return laps;
}

}  // namespace korvane::testing
