#pragma once

// The setup-file operations of a game that keeps setups: where its setups folder
// is, a car's setups, the file name and the text of a setup it installs, and which cars
// have setups at all.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/car_setup.h"

namespace korvane {

struct SetupOperations {
    // A car's setups for a track; a documents folder that is given and exists is
    // used instead of the user's own. Never fails: what cannot be read is left out.
    std::vector<CarSetup> (*list_setups)(std::string_view car_id, std::string_view track_id,
                                         std::optional<std::string_view> documents) = nullptr;
    // The setups folder (it may not exist yet), or none without a documents folder.
    std::optional<std::filesystem::path> (*setups_folder)(std::optional<std::string_view> documents) = nullptr;
    // The file name of a setup from two texts (the author's and the setup's name).
    std::string (*setup_file_name)(std::string_view first, std::string_view second) = nullptr;
    // The whole text of a setup's file.
    std::string (*setup_ini_text)(const CarSetup& setup) = nullptr;
    // The cars of a setups folder that hold at least one setup file, in name order.
    std::vector<std::string> (*cars_with_setups)(const std::filesystem::path& setups_folder) = nullptr;
};

}  // namespace korvane
