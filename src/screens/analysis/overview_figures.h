#pragma once

// The OVERVIEW page's texts, from one finished lap and the session's laps.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "screens/analysis/analysis_figures.h"
#include "telemetry/corners.h"
#include "telemetry/lap.h"

namespace korvane {

inline constexpr std::string_view k_no_lap_yet = "no lap has finished yet — the first one is being driven";
inline constexpr std::string_view k_not_measured = "not measured";

// The picked lap (an index past the oldest gives the oldest), else the newest; null without laps.
const LapData* overview_lap(std::span<const SharedLap> laps, LapIndex picked);
// With LIVE picked the page shows the newest finished lap: it says so, since the status line
// names the lap being driven. None when the shown lap is the one picked.
std::optional<std::string> overview_shown_note(const LapData& shown, LapIndex picked);

struct LapOverviewLine {
    std::string lap;   // "Lap 7"
    ToneText validity;  // VALID / INVALID
    std::string time;  // "1:35.432" or "—"
    std::optional<ToneText> against_best;  // "session best", "+0.512 to best"
};
LapOverviewLine lap_overview_line(const LapData& lap, std::optional<std::int32_t> best_ms);

// A caption and its value; a value in `tone` (Weak for "not measured").
struct OverviewRow {
    std::string caption;
    std::string value;
    Tone tone = Tone::Text;
};

std::vector<OverviewRow> sector_rows(const LapData& lap);
// `corners`: the lap's corner list (lap_corners), for its slowest corner.
std::vector<OverviewRow> extended_stats_rows(const LapData& lap, std::span<const CornerFigures> corners);
std::vector<OverviewRow> environment_rows(const LapData& lap);
std::vector<OverviewRow> inputs_rows(const LapData& lap);
std::vector<OverviewRow> metadata_rows(const LapData& lap);

// One wheel's averages without units: tyre, brake, pressure.
struct CornerRow {
    std::string wheel;
    std::array<std::string, 3> values;
};
std::vector<CornerRow> each_corner_rows(const LapData& lap);

// The lap cut into eight equal parts and timed against the session's best complete lap.
struct MicroSectorRow {
    std::string caption;  // "0-12%"
    std::string time;     // "4.38"
    std::string delta;    // "+0.17"
    Tone delta_tone = Tone::Text;
    std::int32_t ms = 0;  // the part's time; the eight add up to the lap time
};
inline constexpr std::size_t k_micro_sectors = 8;
struct MicroSectors {
    std::optional<std::string> note;  // instead of the table
    std::vector<MicroSectorRow> rows;
};
inline constexpr std::string_view k_no_complete_lap = "no complete lap to compare against yet";
inline constexpr std::string_view k_trace_not_kept = "the trace for this lap was not kept";
MicroSectors micro_sectors(const LapData& lap, std::span<const SharedLap> laps);

}  // namespace korvane
