#pragma once

// Named shared memory on Linux: a name is a file in one folder (by default
// /dev/shm, where the bridges that run beside a Proton game publish the
// simulator's pages). KORVANE_SHM_DIR moves that folder, for tests. Windows names its
// sections itself and ignores the folder; the names follow the same rule there.

#include <filesystem>
#include <string_view>

#include "platform/environment.h"

namespace korvane::platform {

inline constexpr std::string_view k_shm_dir_variable = "KORVANE_SHM_DIR";

std::filesystem::path shared_memory_folder(const Environment& env);
std::filesystem::path shared_memory_folder();

// A mapping name must stay one plain file name in that folder: letters, digits,
// '.', '_', '-', at most 128 bytes, and not "." or "..".
bool is_valid_mapping_name(std::string_view name);

}  // namespace korvane::platform
