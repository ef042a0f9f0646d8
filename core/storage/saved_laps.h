#pragma once

// The lap files offered as a reference: the saved-laps folder's own files, newest first, then
// those of every kept session, newest session first. Listing and loading both touch the disk,
// so a screen runs them off the window thread.

#include <cstddef>
#include <expected>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "telemetry/lap.h"
#include "telemetry/lap_json.h"

namespace korvane {

// Of one session folder's entries, in the order given: those whose extension is exactly
// "json" (".json" alone has none), leaving out "session.json". The kind is not looked at.
std::vector<std::filesystem::path> list_saved_laps(std::span<const std::filesystem::path> entries);

// The plain files (no folder, no link) with the extension "json" and a UTF-8 name in
// `saved_root`, newest first (equal times by name); then, for each session from
// `list_past_sessions(sessions_root)`, its lap files in descending order of name. A folder
// that cannot be read adds nothing; a listing that fails half way keeps what it read.
std::vector<std::filesystem::path> saved_lap_files(const std::filesystem::path& saved_root,
                                                   const std::filesystem::path& sessions_root);
// Over saved_laps_folder() and sessions_folder().
std::vector<std::filesystem::path> saved_lap_files();

// Reads one lap file: "could not read: …" when its bytes cannot be had (missing, a folder, a
// pipe, a device), "{path} is larger than a lap should ever be" past lap_file_max_bytes(),
// "not a saved lap: …" when it is not a lap in JSON followed by white space only.
// `max_bytes` is the lap file cap but for tests.
std::expected<LapData, std::string> load_saved_lap(const std::filesystem::path& path,
                                                   std::size_t max_bytes = lap_file_max_bytes());

}  // namespace korvane
