#pragma once

// The session work of one reading, and one pass of the source thread's loop.

#include "live/live_state.h"
#include "live/loop_state.h"
#include "telemetry/reading.h"

namespace korvane {

// Works one reading into the live state: content reloads on a car or track change,
// the sample ring, the end of a lap with its figures and its file, the engineer's
// upkeep and pass, the live advice, the LAN frame and the in-game panel's frame.
// `watched` marks a reading from a watched LAN session, whose laps are not saved.
void run_session_tick(LoopState& loop, LiveState& live, const Reading& reading, bool watched = false);

// One pass of the loop: takes a reading (a watched LAN session first, else the demo or
// the game), works it in, keeps the quiet time, and asks for a repaint when a reading was
// worked in or the source went quiet or came back. Answers whether a reading was worked
// in. The thread sleeps between passes; tests call this directly.
bool run_pass(LoopState& loop, LiveState& live);

// Keeps the suspension sign: the sign of suspension travel against steering, learnt from
// the first readings with enough steering and then fixed for good.
void update_suspension_sign(LiveState& live, const Car& car);

}  // namespace korvane
