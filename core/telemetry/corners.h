#pragma once

// Corners of one lap found from its lateral acceleration, and a lap-against-lap
// comparison corner by corner.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <string>

#include "telemetry/sample.h"
#include "telemetry/track_section.h"

namespace korvane {

struct BrakingZone {
    float start = 0;  // lap positions
    float end = 0;
    float peak_decel_g = 0;   // largest deceleration inside the zone, g (positive)
    std::int32_t trail_ms = 0;  // highest brake pressure → release, never below 0

    bool operator==(const BrakingZone&) const = default;
};

struct CornerFigures {
    std::uint64_t number = 0;  // 1 for the lap's first corner
    std::string name;          // the track's name of the turn ("Turn 2"), else "T{number}"
    bool track_turn = false;   // named by the track
    float start = 0;           // lap positions of the first, slowest and last sample
    float apex = 0;
    float end = 0;
    float entry_speed = 0;  // km/h at those three samples
    float min_speed = 0;
    float exit_speed = 0;
    float peak_lat_g = 0;  // largest |lat_g| inside the corner
    bool positive_side = false;  // the corner's lat_g is positive
    std::optional<float> brake_point;  // lap position where braking for the corner began
    std::optional<BrakingZone> braking;
    std::optional<std::int32_t> throttle_after_apex_ms;

    // The same figures under the names the analysis pages use.
    float entry_kmh() const { return entry_speed; }
    float apex_kmh() const { return min_speed; }
    float exit_kmh() const { return exit_speed; }
    bool has_brake_point() const { return brake_point.has_value(); }
    bool has_throttle_point() const { return throttle_after_apex_ms.has_value(); }
    std::int32_t throttle_ms() const { return throttle_after_apex_ms.value_or(0); }

    bool operator==(const CornerFigures&) const = default;
};

using CornerMeasure = CornerFigures;

struct CornerComparison {
    CornerFigures ours;
    std::optional<CornerFigures> reference;
    std::int32_t delta_ms = 0;  // positive: time lost by the analysed lap

    std::int32_t time_lost_ms() const { return delta_ms; }
};

struct LapComparison {
    std::vector<CornerComparison> corners;
    std::int32_t to_first_corner_ms = 0;
    std::int32_t lap_delta_ms = 0;  // the timed gap; the gap so far while `up_to` is set
    // The analysed lap is still being driven: compared up to this lap position only.
    std::optional<float> up_to;
};

// How the two laps of a comparison were timed: their timed lengths (below 1: not timed, the
// trace's own clock is used), and whether the analysed lap is still being driven.
struct LapTiming {
    std::int32_t ours_ms = 0;
    std::int32_t reference_ms = 0;
    bool ours_in_progress = false;

    bool operator==(const LapTiming&) const = default;
};

// The stretches of lateral load of one lap's samples (in lap order), in lap order; possibly
// none. Every kink counts here: the corners a driver is shown come from `lap_corners`.
std::vector<CornerFigures> find_corners(std::span<const TelemetryPoint> samples);

// A corner turns the car at least this far; a kink below it is not a corner.
inline constexpr float k_least_turn_deg = 20.0f;

// How far the car turned between the corner's first and last sample, degrees, from the path
// it drove; none with 4 samples or fewer inside it.
std::optional<float> corner_turn_deg(const CornerFigures& corner, std::span<const TelemetryPoint> samples);

// The lap's corners, the one list every page reads. Where the track names its turns, they are
// the corners: each turn the car was driven through and turned at least the least turn in,
// measured over the turn's stretch and named by it. Elsewhere the stretches of lateral load
// that turned the car at least that far, named "T1", "T2" … in lap order.
std::vector<CornerFigures> lap_corners(std::span<const TelemetryPoint> samples, std::span<const TrackSection> turns);

// The corners that lost more than a twentieth (50 ms) against the reference, costliest first
// (equal losses in lap order), at most `most`: the one ranking of time lost every page shows.
std::vector<std::size_t> corners_by_time_lost(std::span<const CornerComparison> corners, std::size_t most);
inline constexpr std::int32_t k_costly_above_ms = 50;

// The slowest corner: the one with the lowest minimum speed (the first of equals); none without corners.
std::optional<CornerFigures> slowest_corner(std::span<const CornerFigures> corners);

// Each corner is charged the track from its entry to the next corner's entry (the last one to
// the line). On timed laps the stretches are anchored to the lap times, so the run to the first
// corner and the corners' deltas add up to the timed gap exactly; a lap being driven is
// compared only up to where the car is.
LapComparison compare_lap_traces(std::span<const TelemetryPoint> ours,
                                 std::span<const TelemetryPoint> reference,
                                 std::span<const CornerFigures> our_corners,
                                 std::span<const CornerFigures> reference_corners, const LapTiming& timing = {});

}  // namespace korvane
