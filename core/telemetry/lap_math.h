#pragma once

// Arithmetic on laps and the live ring: times at a lap position, lap-time text, the
// current lap of the ring, best and last laps, sector marks.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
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

// Thinned copies of a lap's points, cheap to redraw every frame: up to 600 points every one;
// past that the first point of each 1/600 of the lap position (the position clamped to 0..1,
// NaN in the first bucket), plus every point where the bucket changes should the position step
// back. `lap_sample_refs` takes a lap's own trace, `thin_lap_samples` the references that
// `current_lap_trace` gives for the lap being driven.
std::vector<TelemetryPoint> lap_sample_refs(std::span<const TelemetryPoint> trace);
std::vector<TelemetryPoint> thin_lap_samples(std::span<const TelemetryPoint* const> points);

// The lap being driven (`current_lap_trace`) thinned as it grows: when the ring only gained
// samples on the same lap since the last call, just those are looked at and copied, so a
// frame's work under the state's lock stays a few samples. Anything else (a new lap, a ring
// that dropped the lap's first sample, another ring) is thinned afresh. The result is always
// thin_lap_samples(current_lap_trace(ring)).
class GrowingLapThinner {
public:
    const std::vector<TelemetryPoint>& update(const SampleRing& ring);
    const std::vector<TelemetryPoint>& thinned() const { return thinned_; }

private:
    // Ring index of the last sample seen, when it is still there with the lap's first one.
    std::optional<std::size_t> last_seen_at(const SampleRing& ring) const;
    void remember(const SampleRing& ring, std::size_t start);

    std::vector<TelemetryPoint> thinned_;
    std::size_t seen_ = 0;  // samples of the lap looked at
    // The lap's first and the last seen sample, by place and content (ring slots are reused).
    const TelemetryPoint* first_ = nullptr;
    const TelemetryPoint* last_ = nullptr;
    std::int32_t first_time_ = 0;
    std::int32_t last_time_ = 0;
    unsigned last_bucket_ = 0;
};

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

// The smallest positive time of a valid lap; none without one. Copy the pointers under the
// lock and call this after releasing it.
std::optional<std::int32_t> best_valid_lap_ms(std::span<const SharedLap> laps);

// Best: the qualifying lap with the smallest time, the first of equals. Last: the newest
// qualifying lap. `laps` runs oldest to newest; copy the pointers under the lock and call
// this after releasing it.
LapSamplePair best_and_last_lap_samples(std::span<const SharedLap> laps);

// Lap positions where the sectors end, in order; at most three, each in [0.001, 0.999).
std::vector<float> sector_split_times(std::span<const TelemetryPoint> samples,
                                      const std::array<std::int32_t, 3>& sectors);

}  // namespace korvane
