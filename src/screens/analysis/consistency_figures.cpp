#include "screens/analysis/consistency_figures.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>

#include "base/numeric.h"
#include "telemetry/corners.h"
#include "telemetry/lap_math.h"
#include "telemetry/lap_split.h"

namespace korvane {

namespace {

constexpr float k_brake_on = 0.15f;
constexpr std::int32_t k_practise_spread_ms = 60;

// Population standard deviation in 32-bit floats.
float spread_of(const std::vector<float>& values, float mean) {
    float sum = 0.0f;
    for (float v : values) sum += (v - mean) * (v - mean);
    return std::sqrt(sum / static_cast<float>(values.size()));
}

float mean_of(const std::vector<float>& values) {
    float sum = 0.0f;
    for (float v : values) sum += v;
    return sum / static_cast<float>(values.size());
}

struct Gathered {
    std::vector<float> times;
    std::vector<float> arrival;
    std::vector<float> apex;
    std::vector<float> brake_points;
};

// The stretch is timed on a lap whose own clock runs forward over it; the time is the lap's
// anchored to its timed length, so the stretches of a lap add up to its lap time.
void gather(Gathered& g, const LapData& lap, float start, float end) {
    const std::span<const TelemetryPoint> s = lap.telemetry_trace;
    const std::optional<std::int32_t> t0 = value_at_distance(s, start);
    const std::optional<std::int32_t> t1 = value_at_distance(s, end);
    if (!t0 || !t1 || !(*t1 > *t0)) return;
    const std::array<float, 2> cuts{start, end};
    const std::vector<std::int32_t> at = timed_cut_times(s, cuts, lap.lap_time_ms);
    if (!(at[1] > at[0])) return;
    g.times.push_back(static_cast<float>(static_cast<std::int64_t>(at[1]) - at[0]));
    const TelemetryPoint* first = nullptr;
    float lowest = 0.0f;
    std::optional<float> brake_point;
    for (const TelemetryPoint& p : s) {
        if (!(p.distance >= start && p.distance <= end)) continue;
        if (first == nullptr) first = &p, lowest = p.speed;
        lowest = std::min(lowest, p.speed);
        if (!brake_point && p.brake > k_brake_on) brake_point = p.distance;
    }
    if (first == nullptr) return;
    g.arrival.push_back(first->speed);
    g.apex.push_back(lowest);
    if (brake_point) g.brake_points.push_back(*brake_point);
}

std::optional<CornerConsistency> corner_figures(std::uint64_t number, const Gathered& g) {
    if (g.times.empty()) return std::nullopt;
    CornerConsistency c;
    c.number = number;
    c.laps = g.times.size();
    c.best_time_ms = saturate_cast<std::int32_t>(*std::min_element(g.times.begin(), g.times.end()));
    const float mean = mean_of(g.times);
    c.average_ms = saturate_cast<std::int32_t>(mean);
    c.spread_ms = saturate_cast<std::int32_t>(spread_of(g.times, mean));
    const std::int64_t gain = static_cast<std::int64_t>(c.average_ms) - c.best_time_ms;
    c.to_gain_ms = gain < 1 ? 0 : static_cast<std::int32_t>(std::min<std::int64_t>(gain, INT32_MAX));
    if (g.arrival.size() >= 2) c.arrival_speed_spread = spread_of(g.arrival, mean_of(g.arrival));
    if (g.apex.size() >= 2) c.apex_speed_spread = spread_of(g.apex, mean_of(g.apex));
    if (g.brake_points.size() >= 3) c.brake_point_spread = spread_of(g.brake_points, mean_of(g.brake_points));
    return c;
}

}  // namespace

std::vector<const LapData*> clean_laps(std::span<const SharedLap> laps) {
    std::vector<const LapData*> clean;
    for (const SharedLap& lap : laps) {
        if (lap && lap->valid && !lap->from_file && !lap->telemetry_trace.empty()) clean.push_back(lap.get());
    }
    return clean;
}

const LapData* consistency_reference(std::span<const LapData* const> clean) {
    const LapData* best = nullptr;
    for (const LapData* lap : clean) {
        if (lap->lap_time_ms > 0 && (best == nullptr || lap->lap_time_ms < best->lap_time_ms)) best = lap;
    }
    if (best == nullptr && !clean.empty()) best = clean.front();
    return best;
}

ConsistencySummary measure_consistency(std::span<const LapData* const> clean, std::span<const TrackSection> turns) {
    ConsistencySummary out;
    out.clean_laps = clean.size();
    for (const LapData* lap : clean) {
        const std::int32_t t = lap->lap_time_ms;
        if (t > 0 && (out.fastest_lap_ms == 0 || t < out.fastest_lap_ms)) out.fastest_lap_ms = t;
    }
    const LapData* reference = consistency_reference(clean);
    if (reference == nullptr) return out;
    const std::vector<CornerFigures> corners = lap_corners(reference->telemetry_trace, turns);
    out.reference_has_corners = !corners.empty();
    if (corners.empty()) return out;

    bool every_corner_timed = true;
    std::int64_t best_sum = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const float start = corners[i].start;
        const float end = i + 1 < corners.size() ? corners[i + 1].start : 1.0f;
        Gathered g;
        for (const LapData* lap : clean) gather(g, *lap, start, end);
        if (std::optional<CornerConsistency> c = corner_figures(corners[i].number, g)) {
            c->name = corners[i].name;
            best_sum += c->best_time_ms;
            out.corners.push_back(*c);
        } else {
            every_corner_timed = false;
        }
    }
    std::optional<std::int32_t> run_in;
    const std::array<float, 1> first_entry{corners.front().start};
    for (const LapData* lap : clean) {
        if (lap->telemetry_trace.empty()) continue;
        const std::int32_t t = timed_cut_times(lap->telemetry_trace, first_entry, lap->lap_time_ms)[0];
        if (!run_in || t < *run_in) run_in = t;
    }
    best_sum += run_in.value_or(0);
    if (every_corner_timed) out.best_corners_ms = static_cast<std::int32_t>(std::clamp<std::int64_t>(best_sum, INT32_MIN, INT32_MAX));
    return out;
}

bool worth_practising(const CornerConsistency& c) { return c.spread_ms >= k_practise_spread_ms && c.laps >= 3; }

std::vector<const CornerConsistency*> practise_list(const ConsistencySummary& summary) {
    std::vector<const CornerConsistency*> list;
    for (const CornerConsistency& c : summary.corners) {
        if (worth_practising(c)) list.push_back(&c);
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const CornerConsistency* a, const CornerConsistency* b) { return a->spread_ms > b->spread_ms; });
    if (list.size() > 3) list.resize(3);
    return list;
}

std::string practise_reasons(const CornerConsistency& c) {
    std::vector<std::string> reasons;
    if (c.brake_point_spread && *c.brake_point_spread > 0.004f) {
        reasons.push_back(fmt::format("the brake point moves {:.1f}% of the lap", *c.brake_point_spread * 100.0f));
    }
    if (c.apex_speed_spread > 3.0f) reasons.push_back(fmt::format("the apex speed moves {:.0f} km/h", c.apex_speed_spread));
    if (c.arrival_speed_spread > 4.0f) {
        reasons.push_back(fmt::format("you arrive {:.0f} km/h differently", c.arrival_speed_spread));
    }
    if (reasons.empty()) return k_nothing_moves;
    return fmt::format("{}", fmt::join(reasons, " · "));
}

std::string seconds_text(std::int32_t ms, bool unit) {
    return fmt::format("{:.3f}{}", static_cast<float>(ms) / 1000.0f, unit ? "s" : "");
}

std::string not_enough_laps_text(std::uint64_t clean) {
    if (clean == 0) return fmt::format("no clean lap yet — this needs {}.", k_least_clean_laps);
    return fmt::format("{} clean {} so far — this needs {}.", clean, clean == 1 ? "lap" : "laps", k_least_clean_laps);
}

std::string best_corners_line(const ConsistencySummary& s) {
    if (!s.reference_has_corners) {
        return fmt::format("no corner has been found on the reference lap yet — your best lap is {}",
                           format_lap_ms(s.fastest_lap_ms));
    }
    if (!s.best_corners_ms) return {};
    const std::int64_t gain = static_cast<std::int64_t>(s.fastest_lap_ms) - *s.best_corners_ms;
    if (gain > 0) {
        return fmt::format("{} quicker than your best lap ({})", seconds_text(saturate_i32(gain), true),
                           format_lap_ms(s.fastest_lap_ms));
    }
    if (gain == 0) {
        return fmt::format("the same as your best lap ({}) — you are already stringing them together",
                           format_lap_ms(s.fastest_lap_ms));
    }
    // Only when the best lap left a stretch untimed.
    return fmt::format("your best corners add up to {} — your best lap is {}", format_lap_ms(*s.best_corners_ms),
                       format_lap_ms(s.fastest_lap_ms));
}

std::string over_clean_laps_line(const ConsistencySummary& s) {
    return fmt::format("over {} clean laps — every one of those corner times is one you have already driven",
                       s.clean_laps);
}

const ConsistencySummary& ConsistencyMeasure::measure(std::span<const SharedLap> laps,
                                                      std::span<const TrackSection> turns) {
    std::vector<const LapData*> now;
    now.reserve(laps.size());
    for (const SharedLap& lap : laps) now.push_back(lap.get());
    const bool same_turns = std::equal(turns.begin(), turns.end(), turns_.begin(), turns_.end());
    if (seen_ != now || !same_turns) {
        const std::vector<const LapData*> clean = clean_laps(laps);
        summary_ = clean.size() >= k_least_clean_laps ? measure_consistency(clean, turns) : ConsistencySummary{};
        summary_.clean_laps = clean.size();
        seen_ = std::move(now);
        turns_.assign(turns.begin(), turns.end());
    }
    return summary_;
}

}  // namespace korvane
