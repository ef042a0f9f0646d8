#pragma once

// The car and track files of the installed game, read when the car or the track changes.
// With no install folder the content is empty.

#include <filesystem>
#include <optional>

#include "live/loop_state.h"
#include "telemetry/reading.h"

namespace korvane {

CarFiles load_game_car(const Reading& reading);
// The same from a given install folder, with the car shapes cached in `shapes_folder`. The
// car's shape is built here, on the calling thread: a cache hit costs one small read, a miss
// reads the car's model files.
CarFiles load_car_files(const Reading& reading, const std::optional<std::filesystem::path>& install,
                        const std::filesystem::path& shapes_folder);
TrackFiles load_game_track(const Reading& reading);

}  // namespace korvane
