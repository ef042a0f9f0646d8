#pragma once

// The few file calls the standard library cannot make: syncing a file to disk before it is
// renamed into place, the process id that names temporary files, and this program's folder.

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace korvane::platform {

// Creates a new file (it must not exist), writes all the bytes and syncs them to the disk.
// On failure the partly written file is left for the caller to remove.
std::expected<void, std::string> write_new_file_synced(const std::filesystem::path& path,
                                                       std::string_view bytes);

int current_process_id();

// The running program's own file, or empty when the system does not tell it.
std::filesystem::path program_path();

// The folder that holds the running program, or empty when it cannot be had.
std::filesystem::path program_folder();

}  // namespace korvane::platform
