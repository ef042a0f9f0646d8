#pragma once

// The executable names of the running processes, from one pass over /proc (on Windows, one
// snapshot of the system's process list, the folder unused).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::platform {

inline constexpr std::string_view k_proc_root = "/proc";

// For each process: the base name of argv[0] (after the last '/' or '\', since
// Wine shows Windows paths there) and, when different, its `comm` name (which the
// kernel cuts to 15 bytes). None when the process list cannot be read.
std::optional<std::vector<std::string>> running_process_names(const std::filesystem::path& proc_root);

// True when some process in one snapshot has that executable name, ASCII case
// ignored; false when none has it or the snapshot cannot be taken.
bool process_name_present(std::string_view exe_name, const std::filesystem::path& proc_root);

// The base name of a command path, split on '/' and '\'.
std::string_view executable_base_name(std::string_view command);

}  // namespace korvane::platform
