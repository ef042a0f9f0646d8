#pragma once

// The calls that put a new build of the program in place of the running one.

#include <expected>
#include <filesystem>
#include <string>

namespace korvane::platform {

// Moves a file onto another path by a rename, replacing what is there; the running
// program's own file may be moved this way while it runs.
std::expected<void, std::string> move_program_file(const std::filesystem::path& from,
                                                   const std::filesystem::path& to);

// Gives `to` the permission bits of `from`, so a new build stays runnable like the old one.
std::expected<void, std::string> copy_permission_bits(const std::filesystem::path& from,
                                                      const std::filesystem::path& to);

}  // namespace korvane::platform
