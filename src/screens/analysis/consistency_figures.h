#pragma once

// What the CONSISTENCY page shows: every corner of one reference lap timed on every clean lap
// of the session, how much each varies and what varies with it, the corners to practise, and
// the lap the driver's own best corners add up to. Pure.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "telemetry/lap.h"
#include "telemetry/track_section.h"

namespace korvane {

struct CornerConsistency {
    std::optional<float> brake_point_spread;  // lap fraction; from three brake points on
    std::uint64_t number = 0;
    std::string name;  // the corner's one name, as on every page
    std::uint64_t laps = 0;
    std::int32_t average_ms = 0;
    std::int32_t spread_ms = 0;
    std::int32_t best_time_ms = 0;
    std::int32_t to_gain_ms = 0;
    float arrival_speed_spread = 0.0f;
    float apex_speed_spread = 0.0f;
};

struct ConsistencySummary {
    std::vector<CornerConsistency> corners;
    std::uint64_t clean_laps = 0;
    // None when the reference lap has no corner, or one of its corners was timed on no lap.
    std::optional<std::int32_t> best_corners_ms;
    std::int32_t fastest_lap_ms = 0;
    bool reference_has_corners = false;
};

inline constexpr std::uint64_t k_least_clean_laps = 3;

// Valid, driven in this session (not read from a file) and with samples; in the order driven.
std::vector<const LapData*> clean_laps(std::span<const SharedLap> laps);
// The clean lap with the smallest positive time (the earlier of equals), else the first.
const LapData* consistency_reference(std::span<const LapData* const> clean);
// The reference lap's corners (the track's turns where it names them) timed on every clean lap.
ConsistencySummary measure_consistency(std::span<const LapData* const> clean, std::span<const TrackSection> turns = {});
// The corners to practise, largest spread first (equal spreads in corner order), at most three.
std::vector<const CornerConsistency*> practise_list(const ConsistencySummary& summary);
bool worth_practising(const CornerConsistency& corner);
// Why a corner varies, joined by " · ".
std::string practise_reasons(const CornerConsistency& corner);
std::string seconds_text(std::int32_t ms, bool unit);
std::string not_enough_laps_text(std::uint64_t clean);
// The line beside the lap of best corners.
std::string best_corners_line(const ConsistencySummary& summary);
std::string over_clean_laps_line(const ConsistencySummary& summary);

// The figures again only when the session's laps change; the same as measuring every frame.
class ConsistencyMeasure {
public:
    const ConsistencySummary& measure(std::span<const SharedLap> laps, std::span<const TrackSection> turns = {});

private:
    std::optional<std::vector<const LapData*>> seen_;
    std::vector<TrackSection> turns_;
    ConsistencySummary summary_;
};

inline constexpr const char* k_scatter_note =
    "Scatter over two laps is arithmetic, not driving. Once there are three, every corner is measured across all of "
    "them and the ones you have not settled on are named.";
inline constexpr const char* k_nothing_stands_out = "Nothing stands out — you are driving the same lap every time.";
inline constexpr const char* k_nothing_moves =
    "nothing measured moves much — the difference is in the line, which nothing here can see";

}  // namespace korvane
