#pragma once

// The in-game panel's files that this build carries, and installing, removing and
// checking them in the game's folder.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace korvane {

struct PanelFile {
    std::string_view name;  // relative to the app folder, "/" between folders
    std::string_view bytes;
};

// The 22 carried files in their fixed order; the main file comes first.
std::span<const PanelFile> panel_files();

inline constexpr std::string_view k_panel_main_file = "ac_korvane.lua";

// <game>/apps/lua/ac_korvane
std::filesystem::path panel_app_folder(const std::filesystem::path& game_folder);

// What an install action ended with: one line, shown under the buttons.
struct InstallOutcome {
    bool ok = false;
    std::string text;

    bool operator==(const InstallOutcome&) const = default;
};

// Writes every carried file whose installed copy is missing or differs, atomically,
// making folders as needed. No folder: the outcome fails with
// "no Assetto Corsa installation was found".
InstallOutcome install_panel_files(const std::optional<std::filesystem::path>& game_folder);

// Removes the carried files (a file already gone is no error), then the folders they
// leave empty. Nothing else in the app folder is touched.
InstallOutcome remove_panel_files(const std::optional<std::filesystem::path>& game_folder);

struct PanelInstallCheck {
    std::optional<std::filesystem::path> game_folder;
    bool csp_present = false;
    std::optional<std::string> installed_version;
    bool files_current = false;  // all 22 files installed, byte for byte this build's
};

PanelInstallCheck check_panel_install_in(const std::optional<std::filesystem::path>& game_folder);

// The text of the first line that starts (after white space) with
// "local PANEL_VERSION": what lies between its first "=" and the next, trimmed and
// with single quotes taken off both ends. Nothing when there is no such line or the
// line holds no "=".
std::optional<std::string> panel_version_in(std::string_view main_file_text);

// The same as the three above, with the game folder found as find_ac_install finds it.
InstallOutcome install_panel_into_game();
InstallOutcome remove_panel_from_game();
PanelInstallCheck check_panel_install();

}  // namespace korvane
