#pragma once

// The source thread: started once, when the window's application object is made, and
// never stopped; it ends with the process.

#include <functional>
#include <memory>
#include <stop_token>
#include <string>

#include "live/live_state.h"
#include "live/loop_state.h"

namespace korvane {

// Asks the window for a repaint; called from the source thread after every pass.
using RepaintRequest = std::function<void()>;

// Loads the configuration (defaults when it cannot be had) and starts the source thread,
// named "demo" with the demo flag and "telemetry" otherwise, which reads the demo or the
// game `game_id` every update_rate milliseconds. Answers the state it fills. A thread that
// cannot be started ends the program with "the telemetry thread must start".
std::shared_ptr<LiveState> start_telemetry_source(RepaintRequest repaint, std::string game_id, bool demo);

// The loop state the thread runs with: the demo over the shared demo circuit, or the
// game's reader with a session writer, and every seam that exists in this build.
LoopState make_source_loop(const AppConfig& config, const std::string& game_id, bool demo,
                           RepaintRequest repaint);

// The thread body: passes separated by update_rate milliseconds of sleep until `stop`
// is requested (which only tests do).
void run_telemetry_loop(LoopState& loop, LiveState& live, std::stop_token stop = {});

}  // namespace korvane
