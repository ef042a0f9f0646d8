#pragma once

// The source thread: started once, when the window's application object is made, and
// never stopped; it ends with the process.

#include <chrono>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>

#include "live/live_state.h"
#include "live/loop_state.h"
#include "records/records_store.h"

namespace korvane {

// Asks the window for a repaint; called from the source thread after a pass that took in
// a reading or saw the source go quiet or come back.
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

// Offers every finished lap to the store, which lives as long as the hooks; its disk work
// runs on the source thread with the lock released.
void plug_records_store(SessionHooks& hooks, RecordsStore store);

// The thread body: one pass every update_rate milliseconds on a steady beat until `stop`
// is requested (which only tests do).
void run_telemetry_loop(LoopState& loop, LiveState& live, std::stop_token stop = {});

// When the pass after the one due at `due` starts: one period later, so the pass's own time
// does not slow the rate; a thread more than a period behind (a long pass, a suspended
// machine) picks the beat up again from `now` instead of running the missed passes.
std::chrono::steady_clock::time_point next_pass_at(std::chrono::steady_clock::time_point due,
                                                   std::chrono::steady_clock::duration period,
                                                   std::chrono::steady_clock::time_point now);

}  // namespace korvane
