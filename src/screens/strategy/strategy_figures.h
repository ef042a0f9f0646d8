#pragma once

// What the STRATEGY screen shows, worked out from the newest reading and the session's
// finished laps: the means the panels share, the rows of each grid, the pace rows, which of
// fuel, the clock and the tyres runs out first, and the wear meters. Nothing here draws.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screens/dashboard/dashboard_figures.h"
#include "telemetry/lap.h"
#include "telemetry/reading.h"
#include "ui/tone.h"

namespace korvane {

// Means over the session's laps.
struct LapMeans {
    std::size_t timed_laps = 0;           // laps with a time above 0
    std::optional<float> fuel_per_lap;    // over the laps that used fuel
    std::optional<float> lap_time_ms;     // over the timed laps
};
LapMeans lap_means(std::span<const SharedLap> laps);

// A session that ends on the clock; an open one (0 or less, not a number) has no laps on it.
bool session_has_time_limit(float time_left_ms);

// `fuel_litres` / the fuel per lap, when that is above 0.
std::optional<float> laps_on_fuel(float fuel_litres, std::optional<float> fuel_per_lap);
// The time left / the mean lap time, when the session has a time limit and the mean is above 0.
std::optional<float> laps_on_clock(float time_left_ms, std::optional<float> mean_lap_ms);

// One row of a two-column grid; a weak value is a note standing in for the figure.
struct StrategyLine {
    std::string_view label;
    Shown value;
    std::optional<float> laps = std::nullopt;  // set: the value takes the laps colour of this many laps
    bool stat = false;          // the row is a laps readout ("4.2 laps" or "not enough laps yet")
};

inline constexpr std::string_view k_not_enough_laps = "not enough laps yet";
inline constexpr std::string_view k_not_measured = "not measured";

std::array<StrategyLine, 4> fuel_lines(const Reading& r, const LapMeans& means);
std::array<StrategyLine, 4> environment_lines(const Reading& r);
std::array<StrategyLine, 6> stint_lines(const Reading& r, const LapMeans& means);

// RACE PACE HISTORY: the newest timed laps first, at most twelve, each against the best
// timed lap of the whole session; none while fewer than two laps are timed.
inline constexpr std::size_t k_pace_rows = 12;
inline constexpr std::string_view k_pace_note = "two laps are needed before pace is a shape";
struct PaceRow {
    const LapRecord* lap = nullptr;
    float fraction = 0.0f;  // 1 for the best, down to 0.05 for 2.85 s or more off it
    float gap_s = 0.0f;
};
std::optional<std::vector<PaceRow>> pace_rows(std::span<const SharedLap> laps);

// WHEN TO STOP: what may run out, in the order fuel, the clock, the tyres.
struct StopCandidate {
    std::string_view name;
    float laps = 0.0f;

    bool operator==(const StopCandidate&) const = default;
};
std::vector<StopCandidate> stop_candidates(const Reading& r, std::span<const SharedLap> laps);
// The fewest laps in the IEEE total order of floats; the earlier candidate among equals.
std::optional<std::size_t> stop_winner(std::span<const StopCandidate> candidates);

inline constexpr std::string_view k_stop_note = "one finished lap and this can answer — nothing has been measured yet";
inline constexpr std::string_view k_tyres_need_laps = "the tyres: two finished laps and this can say";
inline constexpr std::string_view k_tyres_not_published = "the tyres: this game does not publish wear";

struct WhenToStop {
    std::optional<StopCandidate> winner;  // none: only the note
    std::vector<std::string> others;      // "fuel: 22.3 laps", in candidate order
    std::optional<std::string_view> tyre_line;
};
WhenToStop when_to_stop(const Reading& r, std::span<const SharedLap> laps);

// The wear panels. Their titles follow what the game measures.
std::string_view top_wear_title(const Capabilities& c);
std::string_view bottom_wear_title(const Capabilities& c);

// "FL", "FR", "RL", "RR".
using WearMeters = std::array<MeterFigure, 4>;

inline constexpr std::string_view k_no_wear_note = "this game measures neither tread nor pad";
inline constexpr std::string_view k_one_consumable_note =
    "this game reports one consumable, and it is in the panel at the top right";

// Pads when the game measures them, else tread; none when it measures neither.
std::optional<WearMeters> top_wear_meters(const Reading& r);
// Tread, only when the top right already shows the pads.
std::optional<WearMeters> bottom_wear_meters(const Reading& r);

}  // namespace korvane
