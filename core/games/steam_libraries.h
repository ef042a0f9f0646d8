#pragma once

// The Steam library folders a Steam install knows, and the games installed in them.

#include <cstddef>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::games {

// Library roots listed in a libraryfolders.vdf text, in its order. Reads both the
// current form ("libraryfolders" → "0", "1" … blocks with a "path") and the old
// one ("LibraryFolders" → "1", "2" … whose value is the path itself).
std::expected<std::vector<std::filesystem::path>, std::string> parse_library_folders(std::string_view vdf);

// The most libraries looked at: a real machine has a handful.
inline constexpr std::size_t k_max_steam_libraries = 256;

// The Steam root itself, then every library its libraryfolders.vdf lists
// (steamapps/ or config/), each once (paths compared once made canonical), at most
// `k_max_steam_libraries` in all. Unreadable files add nothing.
std::vector<std::filesystem::path> steam_libraries(const std::filesystem::path& steam_root);

// The install folder name an appmanifest_<id>.acf gives ("installdir"), when it is one
// plain folder name.
std::optional<std::string> manifest_install_dir(std::string_view acf);

// <library>/steamapps/common/<folder> of an installed app: the manifest's folder name,
// else `default_folder`. None when that folder does not exist.
std::optional<std::filesystem::path> installed_app_folder(const std::filesystem::path& library,
                                                          unsigned app_id, std::string_view default_folder);

}  // namespace korvane::games
