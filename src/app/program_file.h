#pragma once

#include <filesystem>
#include <optional>

namespace korvane {

// The running program's own file, when the system tells it.
std::optional<std::filesystem::path> program_file();

}  // namespace korvane
