#include "telemetry/lap_math.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <fmt/format.h>

#include "base/numeric.h"

namespace korvane {

namespace {

// Two positions closer than one f32 step at 1.0 count as the same place.
constexpr float k_same_position = 1.1920929e-7f;

// A fall of the lap position larger than this is a new lap, not noise.
constexpr float k_lap_boundary_drop = 0.5f;

// Sector marks this close to the line are the line itself.
constexpr float k_first_mark = 0.001f;
constexpr float k_last_mark = 0.999f;

// Thinning keeps the first point of each of this many stretches of the lap.
constexpr std::size_t k_thin_buckets = 600;

unsigned thin_bucket(float distance) {
    if (std::isnan(distance)) return 0;
    const float scaled = std::clamp(distance, 0.0f, 1.0f) * static_cast<float>(k_thin_buckets);
    return static_cast<unsigned>(std::floor(scaled));
}

template <typename Points, typename Deref>
std::vector<TelemetryPoint> thinned(const Points& points, Deref point) {
    std::vector<TelemetryPoint> out;
    if (points.size() <= k_thin_buckets) {
        out.reserve(points.size());
        for (const auto& p : points) out.push_back(point(p));
        return out;
    }
    out.reserve(k_thin_buckets + 1);
    unsigned previous = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TelemetryPoint& p = point(points[i]);
        const unsigned b = thin_bucket(p.distance);
        if (i == 0 || b != previous) out.push_back(p);
        previous = b;
    }
    return out;
}

std::size_t first_at_or_after(std::span<const TelemetryPoint> samples, float distance) {
    const auto it = std::lower_bound(samples.begin(), samples.end(), distance,
                                     [](const TelemetryPoint& p, float d) { return p.distance < d; });
    return static_cast<std::size_t>(it - samples.begin());
}

// Elapsed time at a position inside the lap's span, interpolated in f32.
float time_between(std::span<const TelemetryPoint> samples, float distance) {
    const std::size_t i = std::max<std::size_t>(1, first_at_or_after(samples, distance));
    const TelemetryPoint& a = samples[i - 1];
    const TelemetryPoint& b = samples[std::min(i, samples.size() - 1)];
    const float span = b.distance - a.distance;
    if (span <= k_same_position) return static_cast<float>(b.time_ms);
    const float t = std::clamp((distance - a.distance) / span, 0.0f, 1.0f);
    const float ta = static_cast<float>(a.time_ms);
    const float tb = static_cast<float>(b.time_ms);
    return ta + (tb - ta) * t;
}

}  // namespace

std::vector<TelemetryPoint> lap_sample_refs(std::span<const TelemetryPoint> trace) {
    return thinned(trace, [](const TelemetryPoint& p) -> const TelemetryPoint& { return p; });
}

std::optional<std::int32_t> best_valid_lap_ms(std::span<const SharedLap> laps) {
    std::optional<std::int32_t> best;
    for (const SharedLap& lap : laps) {
        if (lap->valid && lap->lap_time_ms >= 1 && (!best || lap->lap_time_ms < *best)) best = lap->lap_time_ms;
    }
    return best;
}

LapSamplePair best_and_last_lap_samples(std::span<const SharedLap> laps) {
    const LapData* best = nullptr;
    const LapData* last = nullptr;
    for (const SharedLap& lap : laps) {
        if (!lap || !lap_qualifies(*lap)) continue;
        if (best == nullptr || lap->lap_time_ms < best->lap_time_ms) best = lap.get();
        last = lap.get();
    }
    LapSamplePair pair;
    if (best != nullptr) pair.best = best->telemetry_trace;
    if (last != nullptr) pair.last = last->telemetry_trace;
    return pair;
}

std::vector<TelemetryPoint> thin_lap_samples(std::span<const TelemetryPoint* const> points) {
    return thinned(points, [](const TelemetryPoint* p) -> const TelemetryPoint& { return *p; });
}

std::optional<std::int32_t> value_at_distance(std::span<const TelemetryPoint> samples, float distance) {
    if (samples.empty()) return std::nullopt;
    if (distance <= samples.front().distance) return samples.front().time_ms;
    if (distance >= samples.back().distance) return samples.back().time_ms;
    return saturate_cast<std::int32_t>(time_between(samples, distance));
}

std::optional<std::int32_t> lap_delta_at(std::span<const TelemetryPoint> lap,
                                         std::span<const TelemetryPoint> reference, float distance) {
    const auto inside = [distance](std::span<const TelemetryPoint> s) {
        return !s.empty() && distance >= s.front().distance && distance <= s.back().distance;
    };
    if (!inside(lap) || !inside(reference)) return std::nullopt;
    const double delta = static_cast<double>(time_between(lap, distance)) -
                         static_cast<double>(time_between(reference, distance));
    return saturate_cast<std::int32_t>(std::round(delta));
}

std::string format_lap_ms(std::int32_t ms) {
    if (ms <= 0) return "—";
    const std::int32_t minutes = ms / 60000;
    // From the remainder, not the whole time: a float of the whole time loses milliseconds
    // past about 4.6 hours.
    const float seconds = static_cast<float>(ms % 60000) / 1000.0f;
    return fmt::format("{}:{:06.3f}", minutes, seconds);
}

std::vector<const TelemetryPoint*> current_lap_trace(const SampleRing& ring) {
    std::size_t start = 0;
    for (std::size_t i = ring.size(); i-- > 1;) {
        if (ring[i - 1].distance - ring[i].distance > k_lap_boundary_drop) {
            start = i;
            break;
        }
    }
    std::vector<const TelemetryPoint*> trace;
    trace.reserve(ring.size() - start);
    for (std::size_t i = start; i < ring.size(); ++i) trace.push_back(&ring[i]);
    return trace;
}

// New samples since the last call are few; a longer search means the lap is thinned afresh.
constexpr std::size_t k_thinner_lookback = 256;

std::optional<std::size_t> GrowingLapThinner::last_seen_at(const SampleRing& ring) const {
    if (seen_ == 0 || ring.empty()) return std::nullopt;
    const std::size_t newest = ring.size() - 1;
    for (std::size_t back = 0; back <= std::min(newest, k_thinner_lookback); ++back) {
        const std::size_t i = newest - back;
        if (&ring[i] != last_) continue;
        if (ring[i].time_ms != last_time_ || i + 1 < seen_) return std::nullopt;
        const std::size_t start = i + 1 - seen_;
        if (&ring[start] != first_ || ring[start].time_ms != first_time_) return std::nullopt;
        return i;
    }
    return std::nullopt;
}

void GrowingLapThinner::remember(const SampleRing& ring, std::size_t start) {
    seen_ = ring.size() - start;
    if (seen_ == 0) return;
    first_ = &ring[start];
    last_ = &ring.newest();
    first_time_ = first_->time_ms;
    last_time_ = last_->time_ms;
    last_bucket_ = thin_bucket(last_->distance);
}

const std::vector<TelemetryPoint>& GrowingLapThinner::update(const SampleRing& ring) {
    if (const auto at = last_seen_at(ring)) {
        const std::size_t start = *at + 1 - seen_;
        const std::size_t count = ring.size() - start;
        // Still the same lap: no fall of the lap position among the new samples, and the
        // whole-lap rule on the same side of its size.
        bool same_lap = seen_ > k_thin_buckets || count <= k_thin_buckets;
        for (std::size_t i = *at + 1; same_lap && i < ring.size(); ++i) {
            if (ring[i - 1].distance - ring[i].distance > k_lap_boundary_drop) same_lap = false;
        }
        if (same_lap) {
            const bool whole = count <= k_thin_buckets;
            unsigned previous = last_bucket_;
            for (std::size_t i = *at + 1; i < ring.size(); ++i) {
                const unsigned b = thin_bucket(ring[i].distance);
                if (whole || b != previous) thinned_.push_back(ring[i]);
                previous = b;
            }
            remember(ring, start);
            return thinned_;
        }
    }
    const std::vector<const TelemetryPoint*> trace = current_lap_trace(ring);
    thinned_ = thin_lap_samples(trace);
    remember(ring, ring.size() - trace.size());
    return thinned_;
}

std::size_t current_lap_start(const SampleRing& ring) {
    for (std::size_t i = ring.size(); i-- > 1;) {
        if (ring[i - 1].distance > ring[i].distance) return i;
    }
    return 0;
}

std::vector<TelemetryPoint> current_lap_samples(const SampleRing& ring) {
    const std::size_t start = current_lap_start(ring);
    return {ring.begin() + static_cast<std::ptrdiff_t>(start), ring.end()};
}

std::vector<TelemetryPoint> sample_window(const SampleRing& ring, std::size_t count) {
    const std::size_t n = std::min(count, ring.size());
    return {ring.end() - static_cast<std::ptrdiff_t>(n), ring.end()};
}

std::vector<float> sector_split_times(std::span<const TelemetryPoint> samples,
                                      const std::array<std::int32_t, 3>& sectors) {
    std::vector<float> marks;
    if (samples.empty()) return marks;
    const std::int64_t first = samples.front().time_ms;
    const std::int64_t last = samples.back().time_ms;
    std::int64_t sum = 0;
    for (const std::int32_t sector : sectors) {
        if (sector <= 0) continue;
        sum += sector;
        if (sum <= first || sum > last) continue;
        const auto it = std::lower_bound(samples.begin(), samples.end(), sum,
                                         [](const TelemetryPoint& p, std::int64_t t) { return p.time_ms < t; });
        const std::size_t i = std::clamp<std::size_t>(static_cast<std::size_t>(it - samples.begin()), 1,
                                                      samples.size() - 1);
        const TelemetryPoint& a = samples[i - 1];
        const TelemetryPoint& b = samples[i];
        float position = b.distance;
        if (b.time_ms > a.time_ms) {
            const double t = static_cast<double>(sum - a.time_ms) /
                             (static_cast<double>(b.time_ms) - static_cast<double>(a.time_ms));
            position = static_cast<float>(a.distance + (b.distance - a.distance) * t);
        }
        if (position >= k_first_mark && position < k_last_mark) marks.push_back(position);
    }
    return marks;
}

}  // namespace korvane
