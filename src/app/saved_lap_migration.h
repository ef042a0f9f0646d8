#pragma once

// Laps that older copies of the program kept in a "saved_laps" folder beside the
// working directory or beside the program are moved into the per-user folder
// once, at start, so the ANALYSIS screen finds them in one place.

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace korvane {

// "json" exactly, with the extension taken after the last "."; ".json" has none.
bool is_saved_lap_name(std::string_view name);

// The older folders, in the order they are searched: "saved_laps" relative to
// the working directory, then "saved_laps" beside the program when its folder
// is known.
std::vector<std::filesystem::path> older_saved_lap_folders(
    const std::optional<std::filesystem::path>& program_file);

// Moves every regular *.json file of each source into target, leaving an entry
// alone when the target already holds that name. Answers how many moved.
// A source that is missing, not a folder, the target itself (compared as
// written) or unreadable is skipped.
int move_saved_laps(const std::filesystem::path& target,
                    std::span<const std::filesystem::path> sources);

// The start-up step: moves the laps into saved_laps_folder() and reports the
// count on standard error when anything moved.
void migrate_saved_laps(const std::optional<std::filesystem::path>& program_file);

}  // namespace korvane
