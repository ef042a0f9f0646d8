#pragma once

// Arithmetic on laps and the live ring: times at a lap position, lap-time text, the
// current lap of the ring, best and last laps, sector marks.

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <vector>

#include "base/version.h"  // parse_version lives with the other version helpers
#include "telemetry/lap.h"
#include "telemetry/ring.h"
#include "telemetry/sample.h"

namespace korvane {

// Elapsed lap time at a lap position, clamped to the first and last sample; none for an
// empty list.
std::optional<std::int32_t> value_at_distance(std::span<const TelemetryPoint> samples,
                                              float distance);

// The lap's time at `distance` minus the reference's; none outside either lap's span of
// positions or when either is empty.
std::optional<std::int32_t> lap_delta_at(std::span<const TelemetryPoint> lap,
                                         std::span<const TelemetryPoint> reference,
                                         float distance);

// "1:32.456"; "—" for 0 or less.
std::string format_lap_ms(std::int32_t ms);
inline std::string format_lap_time(std::int32_t ms) { return format_lap_ms(ms); }

// The lap being driven, oldest first: everything after the newest sample whose distance
// is more than 0.5 above the next one's. The pointers live as long as the ring is unchanged.
std::vector<const TelemetryPoint*> current_lap_trace(const SampleRing& ring);

// Index (from the oldest) of the first sample after the newest fall of the lap position;
// 0 when it never falls.
std::size_t current_lap_start(const SampleRing& ring);

// Copies from current_lap_start to the newest sample.
std::vector<TelemetryPoint> current_lap_samples(const SampleRing& ring);

// Copies of the newest `count` samples (fewer when the ring holds fewer), oldest first.
std::vector<TelemetryPoint> sample_window(const SampleRing& ring, std::size_t count);

struct LapSamplePair {
    std::vector<TelemetryPoint> best;
    std::vector<TelemetryPoint> last;
};

// A lap counts when it is valid, timed above 0 and has at least one sample.
inline bool lap_qualifies(const LapData& lap) {
    return lap.valid && lap.lap_time_ms > 0 && !lap.telemetry_trace.empty();
}

// Best: the qualifying lap with the smallest time, the first of equals. Last: the newest
// qualifying lap. `laps` runs oldest to newest.
template <std::ranges::forward_range Laps>
    requires std::same_as<std::ranges::range_value_t<Laps>, LapData>
LapSamplePair best_and_last_lap_samples(const Laps& laps) {
    const LapData* best = nullptr;
    const LapData* last = nullptr;
    for (const LapData& lap : laps) {
        if (!lap_qualifies(lap)) continue;
        if (best == nullptr || lap.lap_time_ms < best->lap_time_ms) best = &lap;
        last = &lap;
    }
    LapSamplePair pair;
    if (best != nullptr) pair.best = best->telemetry_trace;
    if (last != nullptr) pair.last = last->telemetry_trace;
    return pair;
}

// Lap positions where the sectors end, in order; at most three, each in [0.001, 0.999).
std::vector<float> sector_split_times(std::span<const TelemetryPoint> samples,
                                      const std::array<std::int32_t, 3>& sectors);

}  // namespace korvane
