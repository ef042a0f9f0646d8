#pragma once

// What the POST-STINT tab shows, worked out without a window: the lap table, where the time
// went against the fastest other lap, where the brakes and tyres ran past their limits, the
// lap that ended and what the car did between the first and the last lap.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/app_config.h"
#include "games/content.h"
#include "screens/dashboard/dashboard_figures.h"
#include "telemetry/corners.h"
#include "telemetry/lap.h"
#include "ui/tone.h"

namespace korvane {

inline constexpr std::string_view k_no_lap_ended = "no lap has finished yet";

// LAP BY LAP ------------------------------------------------------------------------------

inline constexpr std::array<std::string_view, 9> k_lap_table_headings{"LAP", "TIME", "TO BEST", "S1", "S2",
                                                                      "S3",  "TOP",  "FUEL",    "LOCKUPS"};

std::vector<std::array<Shown, 9>> lap_table_rows(std::span<const SharedLap> laps);

// WHERE TO FIND THE TIME ------------------------------------------------------------------

struct TimeFinding {
    std::string label;     // "T7", or "T7 · Parabolica" inside a named range
    std::string headline;  // what to do
    std::vector<std::string> details;
    std::int32_t time_lost_ms = 0;
};

// The fastest valid timed lap with samples other than the last one (by lap number), the
// earliest of equal times; none when no lap qualifies.
const LapRecord* reference_lap(std::span<const SharedLap> laps);

// None when the corner has no partner on the reference lap.
std::optional<TimeFinding> corner_wording(const CornerComparison& c, std::span<const TrackRange> ranges,
                                          float track_length_m);

// The corners that lost more than a twentieth (in whole ms), costliest first (stably), four at most.
std::vector<TimeFinding> time_findings(std::span<const CornerComparison> corners, std::span<const TrackRange> ranges,
                                       float track_length_m);

struct TimeToFind {
    enum class State { NoLap, NoReference, Compared } state = State::NoLap;
    std::string header;  // "against lap 3 · 1:23.456"
    std::vector<TimeFinding> findings;
    std::string nothing_found;  // with no finding
};

TimeToFind where_to_find_the_time(std::span<const SharedLap> laps, std::span<const CornerMeasure> last_corners,
                                  std::span<const TrackRange> ranges);

// The panel's line when no corner lost more than a twentieth: where a quicker lap gained (the
// three corners that gained most, each more than a twentieth), or that a slower one lost its time
// in pieces too small to name; "driven the same way" only when the two times are within one.
std::string nothing_lost_text(std::span<const CornerComparison> corners, std::span<const TrackRange> ranges,
                              std::int32_t last_ms, const LapRecord& reference);

inline constexpr std::string_view k_one_lap_no_comparison =
    "one lap is not a comparison — this needs a second finished lap";

// WHERE IT GOT WORST ----------------------------------------------------------------------

struct HeatFinding {
    std::string headline;  // "Front brakes up to 712 °C"
    std::string where;
    std::string over;  // empty when no sample was over the limit
    float peak_c = 0.0f;
};

// The axle's brakes: a sample's value is the hotter of the two wheels' discs.
std::optional<HeatFinding> heat_finding(std::span<const TelemetryPoint> samples, std::span<const CornerMeasure> corners,
                                        std::span<const TrackRange> ranges, std::string_view name, float limit,
                                        std::size_t wheel_a, std::size_t wheel_b);
// One tyre's tread across its middle.
std::optional<HeatFinding> heat_finding(std::span<const TelemetryPoint> samples, std::span<const CornerMeasure> corners,
                                        std::span<const TrackRange> ranges, std::string_view name, float limit,
                                        std::size_t wheel);

// The first `count` names: "", "T1", "T1 and T3", "T1, T3 and T5".
std::string join_names(std::span<const std::string> names, std::size_t count);

// Brakes by axle, then each tyre's tread, only what went over its limit.
std::vector<HeatFinding> worst_findings(const LapRecord& lap, std::span<const CornerMeasure> corners,
                                        std::span<const TrackRange> ranges, const AlertsConfig& alerts,
                                        TempUnit unit = TempUnit::Celsius);

// The panel looks only for heat: it says so, whatever the tyres did below their windows.
inline constexpr std::string_view k_nothing_outside =
    "nothing ran hot on this lap — the brakes and the tyre treads stayed under their limits";

// THE LAP THAT ENDED, WHAT THE CAR DID OVER THE STINT -------------------------------------
// Cells are the dashboard's `Shown` (the weak dash when missing) and its captioned `GridLine`.

// `corners`: the lap's corner list, for its slowest corner.
std::vector<GridLine> lap_that_ended_lines(const LapRecord& lap, std::span<const CornerMeasure> corners);

struct StintChangeRow {
    std::string label;  // "FL TYRE"
    std::string first;  // "80.0 °C"
    std::string last;
    Shown change;  // "+1.3", accent; weak below 0.05
};

inline constexpr std::string_view k_one_lap_no_direction = "one lap is a reading; two are a direction";

std::vector<StintChangeRow> stint_change_rows(const LapRecord& first, const LapRecord& last,
                                              TempUnit temp = TempUnit::Celsius,
                                              PressureUnit pressure = PressureUnit::Psi);

}  // namespace korvane
