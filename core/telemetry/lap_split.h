#pragma once

// A lap cut into parts at lap positions, timed from its trace but anchored to the lap's own
// timed length, so the parts of a lap add up to its lap time and the parts' differences between
// two laps add up to the timed gap between them.

#include <cstdint>
#include <span>
#include <vector>

#include "telemetry/sample.h"

namespace korvane {

// The lap's time at each position (ascending positions, in 0..1): the trace's own time there,
// scaled so that the trace, carried on to the line at its mean pace, lasts `lap_ms`. 0 at the
// line, `lap_ms` at a cut of 1 or more (the line again); never decreasing; inside 0..lap_ms. With `lap_ms` below 1 (a lap not timed) the trace's
// own times are given unscaled. Empty trace: all 0.
std::vector<std::int32_t> timed_cut_times(std::span<const TelemetryPoint> trace, std::span<const float> cuts,
                                          std::int32_t lap_ms);

// The parts between the line, each cut and the end of the lap: cuts.size() + 1 parts that add
// up to `lap_ms` exactly (to the trace's last time when `lap_ms` is below 1).
std::vector<std::int32_t> timed_parts(std::span<const TelemetryPoint> trace, std::span<const float> cuts,
                                      std::int32_t lap_ms);

}  // namespace korvane
