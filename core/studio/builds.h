#pragma once

// The builds of the user's screens on disk: screen.kvl is the one with no name, every other
// build is layouts/<stem>.kvl, and layout.txt holds the chosen build's stem. A build name
// reaches a path only through build_file_slug.

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::studio {

// The names of the builds in the folder, sorted byte-wise: the stems of the files "<stem>.kvl"
// whose stem is its own file-name stem, so every listed build opens the file it was listed
// from. Empty when the folder cannot be listed.
std::vector<std::string> list_builds(const std::filesystem::path& folder);

// None first (the build with no name), then list_builds of the layouts folder; made again
// after each move of the module generation (per thread).
const std::vector<std::optional<std::string>>& build_list();

// Records the chosen build in layout.txt (its stem, no line end), or removes layout.txt for
// none, and raises the module generation. Failures are not reported: what is on disk decides.
void choose_build(const std::optional<std::string>& name);

enum class MadeBuild { Made, AlreadyThere, NotWritten };
struct MakeOutcome {
    MadeBuild made = MadeBuild::Made;
    std::string status;
};

// A new build named `name` (trimmed already) holding `text`, then chosen. An existing file is
// never overwritten: nothing is written or chosen then, and neither when the write fails.
MakeOutcome make_build(const std::string& name, std::string_view text);

// Deletes the build's own file, raises the module generation and, when it is still the chosen
// one, goes back to the build with no name. Answers the status line.
std::string forget_build(const std::string& name);

// The status lines of a switch.
std::string switched_status(const std::optional<std::string>& name);

}  // namespace korvane::studio
