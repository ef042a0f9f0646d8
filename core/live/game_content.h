#pragma once

// The car and track files of the installed game, read when the car or the track changes.
// With no install folder the content is empty.

#include "live/loop_state.h"
#include "telemetry/reading.h"

namespace korvane {

CarFiles load_game_car(const Reading& reading);
TrackFiles load_game_track(const Reading& reading);

}  // namespace korvane
