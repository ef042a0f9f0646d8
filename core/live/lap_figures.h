#pragma once

// The figures of a finished lap, worked out from its own samples when it ends. Every
// definition lives here, each with a line on what it measures.

#include <array>
#include <cstdint>
#include <vector>

#include "telemetry/lap.h"
#include "telemetry/reading.h"

namespace korvane {

// What the session work knows of a lap besides its samples.
struct LapFacts {
    std::uint32_t lap_number = 0;
    std::int32_t lap_time_ms = 0;
    bool valid = false;
    std::array<std::int32_t, 3> sectors{};
};

// A lap record from its samples (driving order) and the reading that ended it.
// `frames_per_sample` weighs samples in 60 Hz frames, as the engineer's counters do.
LapRecord build_lap_record(std::vector<TelemetryPoint> trace, const Reading& at_end,
                           const LapFacts& facts, std::uint32_t frames_per_sample = 1);

// Fills every figure of `lap` from its telemetry_trace.
void compute_lap_figures(LapRecord& lap, std::uint32_t frames_per_sample = 1);

}  // namespace korvane
