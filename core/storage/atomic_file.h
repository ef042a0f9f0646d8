#pragma once

#include <cstddef>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace korvane {

// Writes the bytes to ".{name}.{pid}.tmp" beside the target, flushes and syncs it, and renames
// it over the target, creating the target's folder when missing. On failure the temporary file
// is removed and the target is left as it was. Serialised process-wide, so two threads never
// share a temporary file.
std::expected<void, std::string> write_file_atomically(const std::filesystem::path& target,
                                                       std::string_view bytes);

// Reads a whole plain file of at most max_bytes; a larger file, a folder or a pipe is an error.
std::expected<std::string, std::string> read_file_bounded(const std::filesystem::path& path,
                                                          std::size_t max_bytes);

}  // namespace korvane
