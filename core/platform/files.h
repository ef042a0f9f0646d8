#pragma once

// The few file calls the standard library cannot make: syncing a file to disk before it is
// renamed into place, reading a file that may turn out to be a pipe, the process id that
// names temporary files, and this program's folder.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace korvane::platform {

// Creates a new file (it must not exist), writes all the bytes and syncs them to the disk.
// On failure the partly written file is left for the caller to remove.
std::expected<void, std::string> write_new_file_synced(const std::filesystem::path& path,
                                                       std::string_view bytes);

// Why a plain file could not be read; `detail` is the system's own words, when it gave any.
enum class PlainFileFault { Missing, Folder, NotPlain, TooLarge, Unreadable };
struct PlainFileError {
    PlainFileFault fault;
    std::string detail;
};

// Reads a whole plain file of at most max_bytes. It is opened without waiting and checked on
// the opened handle, so a pipe or device found where a file should be, or swapped in for it
// after any earlier look, is refused at once instead of blocking the reader.
std::expected<std::string, PlainFileError> read_plain_file(const std::filesystem::path& path,
                                                           std::size_t max_bytes);

// When the file was last written, in whole seconds since 1970 rounded down (negative before
// 1970); none when it cannot be told. (The standard library's file clock on Windows reads
// a date before 1970 as the present.)
std::optional<std::int64_t> file_modified_seconds(const std::filesystem::path& path);

int current_process_id();

// The running program's own file, or empty when the system does not tell it.
std::filesystem::path program_path();

// The folder that holds the running program, or empty when it cannot be had.
std::filesystem::path program_folder();

}  // namespace korvane::platform
