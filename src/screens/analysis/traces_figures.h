#pragma once

// The TRACES page's rules: the ticked channels.

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "telemetry/sample.h"

namespace korvane {

// Ticking adds the index and keeps the list ascending; unticking removes every copy of it.
void tick_channel(std::vector<std::size_t>& channels, std::size_t index, bool ticked);

// The analysed lap was recorded with every channel (its first sample tells).
inline bool lap_measured(std::span<const TelemetryPoint> samples) {
    return !samples.empty() && samples.front().detail.measured;
}

inline constexpr std::string_view k_old_lap_note =
    "This lap was recorded before the extra channels existed, so only speed, the pedals, steering, the gear and "
    "the forces have anything in them.";
inline constexpr std::string_view k_nothing_chosen =
    "Tick a channel on the left. Everything the game publishes is there — every tyre, every brake, the suspension, "
    "the electronics — and each is drawn against distance with the reference lap under it.";

}  // namespace korvane
