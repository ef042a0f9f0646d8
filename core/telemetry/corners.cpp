#include "telemetry/corners.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "base/numeric.h"
#include "telemetry/lap_math.h"
#include "telemetry/lap_split.h"

namespace korvane {

namespace {

// Cornering is lateral load held above this (g, smoothed) ...
constexpr float k_enter_lat_g = 0.5f;
// ... and it lasts until the load falls below this, or changes side.
constexpr float k_leave_lat_g = 0.3f;
// Shorter stretches are kerbs and lane changes, not corners.
constexpr std::int32_t k_min_corner_ms = 500;
// Two stretches of the same side this close together are one corner with a lift inside.
constexpr std::int32_t k_merge_gap_ms = 300;
// Samples either side averaged for detection, to ride over kerb spikes.
constexpr std::size_t k_smooth_half_window = 2;
// The brake pedal counts as pressed from here.
constexpr float k_brake_on = 0.05f;
// Throttle back on after the apex.
constexpr float k_throttle_back = 0.5f;

struct Run {
    std::size_t first;
    std::size_t last;
    bool positive;
};

std::vector<float> smoothed_lat_g(std::span<const TelemetryPoint> s) {
    std::vector<float> out(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const std::size_t lo = i >= k_smooth_half_window ? i - k_smooth_half_window : 0;
        const std::size_t hi = std::min(s.size() - 1, i + k_smooth_half_window);
        float sum = 0;
        for (std::size_t j = lo; j <= hi; ++j) sum += std::isfinite(s[j].lat_g) ? s[j].lat_g : 0.0f;
        out[i] = sum / static_cast<float>(hi - lo + 1);
    }
    return out;
}

std::int64_t ms_between(const TelemetryPoint& a, const TelemetryPoint& b) {
    return static_cast<std::int64_t>(b.time_ms) - a.time_ms;
}

std::vector<Run> lateral_runs(std::span<const TelemetryPoint> s) {
    const std::vector<float> g = smoothed_lat_g(s);
    std::vector<Run> runs;
    std::size_t i = 0;
    while (i < s.size()) {
        if (std::fabs(g[i]) < k_enter_lat_g) {
            ++i;
            continue;
        }
        const bool positive = g[i] > 0;
        std::size_t j = i;
        while (j + 1 < s.size()) {
            const float next = g[j + 1];
            if (std::fabs(next) < k_leave_lat_g || (next > 0) != positive) break;
            ++j;
        }
        if (!runs.empty() && runs.back().positive == positive &&
            ms_between(s[runs.back().last], s[i]) <= k_merge_gap_ms) {
            runs.back().last = j;
        } else {
            runs.push_back({i, j, positive});
        }
        i = j + 1;
    }
    std::erase_if(runs, [&](const Run& r) { return ms_between(s[r.first], s[r.last]) < k_min_corner_ms; });
    return runs;
}

// The last stretch of braking that began after `earliest` and before the apex.
std::optional<BrakingZone> braking_for(std::span<const TelemetryPoint> s, std::size_t earliest, std::size_t apex,
                                       std::optional<float>& brake_point) {
    std::optional<std::size_t> zone_first;
    std::size_t zone_last = 0;
    for (std::size_t i = earliest; i <= apex; ++i) {
        if (s[i].brake < k_brake_on) continue;
        std::size_t j = i;
        while (j + 1 < s.size() && s[j + 1].brake >= k_brake_on) ++j;
        zone_first = i;
        zone_last = j;
        i = j;
    }
    if (!zone_first) return std::nullopt;
    BrakingZone zone;
    zone.start = s[*zone_first].distance;
    zone.end = s[zone_last].distance;
    std::size_t hardest = *zone_first;
    for (std::size_t i = *zone_first; i <= zone_last; ++i) {
        if (s[i].brake > s[hardest].brake) hardest = i;
        if (std::isfinite(s[i].lon_g)) zone.peak_decel_g = std::max(zone.peak_decel_g, -s[i].lon_g);
    }
    zone.trail_ms = saturate_i32(std::max<std::int64_t>(0, ms_between(s[hardest], s[zone_last])));
    brake_point = zone.start;
    return zone;
}

}  // namespace

namespace {

// The figures of the corner over samples first..last; braking is looked for from `earliest`.
CornerFigures corner_over(std::span<const TelemetryPoint> s, std::size_t first, std::size_t last, std::size_t earliest) {
    CornerFigures c;
    std::size_t apex = first;
    float side = 0.0f;
    for (std::size_t i = first; i <= last; ++i) {
        if (s[i].speed < s[apex].speed) apex = i;
        if (std::isfinite(s[i].lat_g)) {
            c.peak_lat_g = std::max(c.peak_lat_g, std::fabs(s[i].lat_g));
            side += s[i].lat_g;
        }
    }
    c.positive_side = side > 0.0f;
    c.start = s[first].distance;
    c.apex = s[apex].distance;
    c.end = s[last].distance;
    c.entry_speed = s[first].speed;
    c.min_speed = s[apex].speed;
    c.exit_speed = s[last].speed;
    c.braking = braking_for(s, earliest, apex, c.brake_point);
    for (std::size_t i = apex; i <= last; ++i) {
        if (s[i].gas >= k_throttle_back) {
            c.throttle_after_apex_ms = saturate_i32(std::max<std::int64_t>(0, ms_between(s[apex], s[i])));
            break;
        }
    }
    return c;
}

void number_in_order(std::vector<CornerFigures>& corners) {
    for (std::size_t i = 0; i < corners.size(); ++i) {
        corners[i].number = i + 1;
        if (!corners[i].track_turn) corners[i].name = fmt::format("T{}", i + 1);
    }
}

bool turns_enough(const CornerFigures& c, std::span<const TelemetryPoint> s) {
    const std::optional<float> turned = corner_turn_deg(c, s);
    return !turned || *turned >= k_least_turn_deg;  // a trace without positions cannot tell
}

}  // namespace

std::vector<CornerFigures> find_corners(std::span<const TelemetryPoint> s) {
    std::vector<CornerFigures> corners;
    std::size_t previous_end = 0;
    for (const Run& run : lateral_runs(s)) {
        CornerFigures c = corner_over(s, run.first, run.last, corners.empty() ? 0 : previous_end + 1);
        c.positive_side = run.positive;
        previous_end = run.last;
        corners.push_back(std::move(c));
    }
    number_in_order(corners);
    return corners;
}

std::optional<float> corner_turn_deg(const CornerFigures& corner, std::span<const TelemetryPoint> samples) {
    // The samples run in lap order: the corner's are found by search, not by a pass over the lap.
    const auto first = std::lower_bound(samples.begin(), samples.end(), corner.start,
                                        [](const TelemetryPoint& p, float d) { return p.distance < d; });
    const TelemetryPoint* last = nullptr;
    std::size_t inside = 0;
    constexpr float tiny = 1.1920929e-7f;
    constexpr float pi = std::numbers::pi_v<float>;
    std::optional<float> previous;
    float sum = 0.0f;
    for (auto it = first; it != samples.end() && it->distance <= corner.end; ++it) {
        const TelemetryPoint* here = &*it;
        ++inside;
        if (last == nullptr) {
            last = here;
            continue;
        }
        const float dx = here->x - last->x, dy = here->y - last->y;
        last = here;
        if (std::fabs(dx) < tiny && std::fabs(dy) < tiny) continue;
        const float heading = std::atan2(dy, dx);
        if (previous) {
            float turn = heading - *previous;
            if (turn > pi) turn -= 2.0f * pi;
            if (turn < -pi) turn += 2.0f * pi;
            sum += turn;
        }
        previous = heading;
    }
    if (inside <= 4 || !previous) return std::nullopt;  // too short, or the car did not move
    return std::fabs(sum) * 57.29578f;
}

std::vector<CornerFigures> lap_corners(std::span<const TelemetryPoint> s, std::span<const TrackSection> turns) {
    std::vector<CornerFigures> corners;
    if (turns.empty()) {
        for (CornerFigures& c : find_corners(s)) {
            if (turns_enough(c, s)) corners.push_back(std::move(c));
        }
        number_in_order(corners);
        return corners;
    }
    // The track's turns in lap order; a turn over the line is measured from its start.
    std::vector<const TrackSection*> ordered;
    for (const TrackSection& t : turns) ordered.push_back(&t);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const TrackSection* a, const TrackSection* b) { return a->start < b->start; });
    std::size_t earliest = 0;
    for (const TrackSection* turn : ordered) {
        const float to = turn->end >= turn->start ? turn->end : 1.0f;
        const auto begin = std::lower_bound(s.begin(), s.end(), turn->start,
                                            [](const TelemetryPoint& p, float d) { return p.distance < d; });
        const auto past = std::upper_bound(begin, s.end(), to,
                                           [](float d, const TelemetryPoint& p) { return d < p.distance; });
        if (past - begin < 2) continue;  // not driven through (yet)
        const auto first = static_cast<std::size_t>(begin - s.begin());
        const auto last = static_cast<std::size_t>(past - s.begin()) - 1;
        CornerFigures c = corner_over(s, first, last, earliest);
        c.name = turn->name;
        c.track_turn = true;
        if (!turns_enough(c, s)) continue;
        earliest = last + 1;
        corners.push_back(std::move(c));
    }
    number_in_order(corners);
    return corners;
}

std::vector<std::size_t> corners_by_time_lost(std::span<const CornerComparison> corners, std::size_t most) {
    std::vector<std::size_t> costly;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (corners[i].delta_ms > k_costly_above_ms) costly.push_back(i);
    }
    std::stable_sort(costly.begin(), costly.end(),
                     [&](std::size_t a, std::size_t b) { return corners[a].delta_ms > corners[b].delta_ms; });
    if (costly.size() > most) costly.resize(most);
    return costly;
}

std::optional<CornerFigures> slowest_corner(std::span<const CornerFigures> corners) {
    const auto it = std::min_element(corners.begin(), corners.end(),
                                     [](const CornerFigures& a, const CornerFigures& b) { return a.min_speed < b.min_speed; });
    if (it == corners.end()) return std::nullopt;
    return *it;
}

namespace {

// The reference corner that is the same corner: the same turn of the track; else the same side, the apex within a hundredth of
// the lap, the nearest (the earlier of equals).
std::optional<CornerFigures> partner_of(const CornerFigures& corner, std::span<const CornerFigures> reference_corners) {
    if (corner.track_turn) {
        for (const CornerFigures& r : reference_corners) {
            if (r.track_turn && r.name == corner.name) return r;
        }
        return std::nullopt;
    }
    std::optional<CornerFigures> partner;
    float best_gap = 0;
    for (const CornerFigures& r : reference_corners) {
        if (r.positive_side != corner.positive_side) continue;
        const float gap = std::fabs(r.apex - corner.apex);
        if (!(gap <= 0.01f)) continue;
        if (!partner || gap < best_gap) {
            partner = r;
            best_gap = gap;
        }
    }
    return partner;
}

}  // namespace

LapComparison compare_lap_traces(std::span<const TelemetryPoint> ours, std::span<const TelemetryPoint> reference,
                                 std::span<const CornerFigures> our_corners,
                                 std::span<const CornerFigures> reference_corners, const LapTiming& timing) {
    LapComparison result;
    if (ours.empty() || reference.empty()) return result;

    // The stretches start at each corner's entry; a lap being driven ends where the car is.
    std::vector<float> cuts;
    std::size_t counted = our_corners.size();
    if (timing.ours_in_progress) {
        const float here = ours.back().distance;
        result.up_to = here;
        counted = 0;
        while (counted < our_corners.size() && our_corners[counted].start < here) ++counted;
        for (std::size_t k = 0; k < counted; ++k) cuts.push_back(our_corners[k].start);
        cuts.push_back(here);
    } else {
        for (const CornerFigures& c : our_corners) cuts.push_back(c.start);
        cuts.push_back(1.0f);
    }
    // Whole-ms arithmetic in 64 bits keeps the parts summing exactly to the lap delta.
    const std::int32_t ours_ms = timing.ours_in_progress ? 0 : timing.ours_ms;
    std::vector<std::int32_t> ours_at = timed_cut_times(ours, cuts, ours_ms);
    if (timing.ours_in_progress) ours_at.back() = std::max(ours_at.back(), ours.back().time_ms);
    const std::vector<std::int32_t> reference_at = timed_cut_times(reference, cuts, timing.reference_ms);
    const auto gap = [&](std::size_t i) {
        return static_cast<std::int64_t>(ours_at[i]) - static_cast<std::int64_t>(reference_at[i]);
    };
    const std::size_t end = cuts.size() - 1;
    result.lap_delta_ms = saturate_i32(gap(end));
    if (counted == 0) {
        result.to_first_corner_ms = result.lap_delta_ms;
        return result;
    }
    result.to_first_corner_ms = saturate_i32(gap(0));
    for (std::size_t k = 0; k < counted; ++k) {
        CornerComparison cmp;
        cmp.ours = our_corners[k];
        cmp.reference = partner_of(our_corners[k], reference_corners);
        cmp.delta_ms = saturate_i32(gap(k + 1) - gap(k));
        result.corners.push_back(std::move(cmp));
    }
    return result;
}

}  // namespace korvane
