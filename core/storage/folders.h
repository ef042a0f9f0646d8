#pragma once

#include <filesystem>

#include "platform/environment.h"

namespace korvane {

// The per-user folder that holds config.json, saved_laps, sessions, records.json and the
// other data files: ${XDG_CONFIG_HOME:-$HOME/.config}/Korvane/config, or "./data" when
// neither can be had. Never fails and creates nothing.
std::filesystem::path data_folder();
std::filesystem::path data_folder(const platform::Environment& env);

// data_folder()/"saved_laps"; not created here.
std::filesystem::path saved_laps_folder();

// data_folder()/"sessions", one folder per driven session inside.
std::filesystem::path sessions_folder();

}  // namespace korvane
