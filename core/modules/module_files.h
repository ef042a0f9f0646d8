#pragma once

// Where the module files live: directly in the data folder, beside saved_laps.

#include <filesystem>
#include <optional>
#include <string_view>

#include "modules/module_records.h"

namespace korvane {

// A file directly in the data folder (the bare name when the folder has no parent).
std::filesystem::path data_folder_file(const std::filesystem::path& name);

std::filesystem::path catalogue_path();
std::filesystem::path installed_path();
std::filesystem::path callout_settings_path();

// packs/<id>.json with the id cut to its ASCII letters, digits and hyphens, so no id can
// leave the packs folder (my_pack and mypack share packs/mypack.json).
std::filesystem::path pack_path(std::string_view id);

// The module files are small; anything larger is not one of ours.
inline constexpr std::size_t k_module_file_limit = 1u << 20;

// The whole file, or none when it is missing, unreadable or too large.
std::optional<std::string> read_module_file(const std::filesystem::path& path);

// The stored pack of the id; none when the file is missing or is not a pack.
std::optional<Pack> read_pack_file(std::string_view id);

}  // namespace korvane
