#include "telemetry/lap_split.h"

#include <algorithm>
#include <cmath>

#include "base/numeric.h"
#include "telemetry/lap_math.h"

namespace korvane {

namespace {

// The trace's time at the line ending the lap: its last time carried on at the lap's mean pace.
double trace_lap_ms(std::span<const TelemetryPoint> trace) {
    const TelemetryPoint& first = trace.front();
    const TelemetryPoint& last = trace.back();
    const double covered = static_cast<double>(last.distance) - first.distance;
    const double took = static_cast<double>(last.time_ms) - first.time_ms;
    double end = last.time_ms;
    if (covered > 1e-6 && took > 0.0 && last.distance < 1.0f) end += (1.0 - last.distance) * took / covered;
    return end;
}

}  // namespace

std::vector<std::int32_t> timed_cut_times(std::span<const TelemetryPoint> trace, std::span<const float> cuts,
                                          std::int32_t lap_ms) {
    std::vector<std::int32_t> out(cuts.size(), 0);
    if (trace.empty()) return out;
    const bool timed = lap_ms >= 1;
    const double own_end = trace_lap_ms(trace);
    const double scale = timed && own_end >= 1.0 ? static_cast<double>(lap_ms) / own_end : 1.0;
    const std::int32_t ceiling = timed ? lap_ms : std::max(0, trace.back().time_ms);
    std::int32_t previous = 0;
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        std::int32_t at = ceiling;  // the line
        if (cuts[i] < 1.0f) {
            const double own = value_at_distance(trace, cuts[i]).value_or(0);
            at = std::min(saturate_cast<std::int32_t>(std::round(std::max(0.0, own) * scale)), ceiling);
        }
        previous = std::max(previous, at);
        out[i] = previous;
    }
    return out;
}

std::vector<std::int32_t> timed_parts(std::span<const TelemetryPoint> trace, std::span<const float> cuts,
                                      std::int32_t lap_ms) {
    const std::vector<std::int32_t> at = timed_cut_times(trace, cuts, lap_ms);
    const std::int32_t end = lap_ms >= 1 ? lap_ms : (trace.empty() ? 0 : std::max(0, trace.back().time_ms));
    std::vector<std::int32_t> parts;
    parts.reserve(at.size() + 1);
    std::int32_t from = 0;
    for (std::int32_t t : at) {
        parts.push_back(t - from);
        from = t;
    }
    parts.push_back(std::max(0, end - from));
    return parts;
}

}  // namespace korvane
