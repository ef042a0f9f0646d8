#pragma once

// What the session work does to the engineer's state on every reading, before the
// engineer pass runs: car facts, the frame counters of the current window, the smoothed
// rake and tread spreads, the fuel and tyre stint figures, and the window reset.

#include <cstdint>
#include <deque>
#include <optional>

#include "engineer/engineer_state.h"
#include "telemetry/reading.h"

namespace korvane {

// 60 Hz frames one reading stands for: at least 1, so 1 at 16 ms and 3 at 50 ms.
std::uint32_t frame_weight(std::uint64_t update_rate_ms);

// What the upkeep remembers between readings for the fuel and stint figures.
struct UpkeepMemory {
    std::optional<std::int32_t> completed_laps;  // of the previous reading; none before the first
    std::optional<float> lap_start_fuel;         // litres when the current lap began
    std::optional<float> previous_fuel;
    std::deque<float> fuel_per_lap;              // the last three measured laps, oldest first
};

// A rise in the tank of more than this between two readings is a refuel.
inline constexpr float k_refuel_litres = 0.5f;

void add_frame_counts(EngineerState& state, const Reading& reading, std::uint32_t n);
void update_smoothed_values(EngineerState& state, const Reading& reading, std::uint32_t n);
// Fuel measured over finished laps, cleared by a refuel; then fuel_laps_left.
void update_fuel(EngineerState& state, UpkeepMemory& memory, const Reading& reading);
void update_tyre_stint(EngineerState& state, const UpkeepMemory& memory, const Reading& reading);
// Clears the frame-counter block once window_frames has passed window_mark.
void close_full_window(EngineerState& state);

// The whole upkeep of one reading, in order. `car_changed` is set on the first reading
// of a car; `pressure_targets` are that car's own hot-pressure targets, if known.
void run_engineer_upkeep(EngineerState& state, UpkeepMemory& memory, const Reading& reading,
                         bool car_changed,
                         const std::optional<std::pair<float, float>>& pressure_targets);

}  // namespace korvane
