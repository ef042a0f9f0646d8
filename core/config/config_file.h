#pragma once

#include <atomic>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>

#include "config/app_config.h"

namespace korvane {

// config.json in the data folder. A missing file gets the defaults written; a file that is
// not a valid configuration is copied to config.json.bak and replaced by the defaults; otherwise
// the values are migrated and clamped, and the file is rewritten only when that changed anything.
// The error is for a file that exists but cannot be read, or a write that failed.
std::expected<AppConfig, std::string> load_config();

// Writes config.json (two-space JSON) through the atomic writer, creating the folder, and on
// success raises config_generation.
std::expected<void, std::string> save_config(const AppConfig& config);

// Raised by every save_config that wrote the file: the session work and the screens that keep
// a copy of the settings read config.json again when it has moved.
inline std::atomic<std::uint64_t> config_generation{0};

// The same, on config.json inside an explicit folder (the data folder for the two above).
std::expected<AppConfig, std::string> load_config_in(const std::filesystem::path& folder);
std::expected<void, std::string> save_config_in(const std::filesystem::path& folder,
                                                const AppConfig& config);

}  // namespace korvane
