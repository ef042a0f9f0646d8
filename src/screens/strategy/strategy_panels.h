#pragma once

// The STRATEGY screen's panel bodies, drawn from its figures.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "screens/strategy/strategy_figures.h"

namespace korvane {

// A two-column grid, 16 px between the columns and 8 px between the rows.
void strategy_grid(const char* id, std::span<const StrategyLine> lines);
void when_to_stop_body(const WhenToStop& w);
void pace_history_body(const std::optional<std::vector<PaceRow>>& rows);
// The four meters, or the note when there are none.
void wear_body(const std::optional<WearMeters>& meters, std::string_view note);

}  // namespace korvane
