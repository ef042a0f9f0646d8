#pragma once

#include <expected>
#include <filesystem>
#include <string>

namespace korvane {

// Renames a file that could not be read to "<name>.bak" beside it (replacing an older backup),
// so nothing is lost when a new file takes its place. Answers the backup's path.
std::expected<std::filesystem::path, std::string> keep_as_backup(const std::filesystem::path& file);

}  // namespace korvane
