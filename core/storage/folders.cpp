#include "storage/folders.h"

#include "platform/known_folders.h"

namespace korvane {

std::filesystem::path data_folder(const platform::Environment& env) {
    if (auto config = platform::config_home(env)) return *config / "Korvane" / "config";
    return std::filesystem::path("./data");
}

std::filesystem::path data_folder() { return data_folder(platform::process_environment()); }

std::filesystem::path saved_laps_folder() { return data_folder() / "saved_laps"; }

std::filesystem::path sessions_folder() { return data_folder() / "sessions"; }

}  // namespace korvane
