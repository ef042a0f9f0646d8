#pragma once

// Where Steam keeps itself on Linux: the native folder, the symlinks the client
// makes under ~/.steam, the Debian package, Flatpak and Snap. On Windows: the folder the
// registry names (the user's SteamPath, then the machine's InstallPath); nothing below a home.

#include <filesystem>
#include <vector>

#include "platform/environment.h"

namespace korvane::platform {

// The Steam folders that exist under the user's home, symlinks resolved, each once,
// in the order they are usually found.
std::vector<std::filesystem::path> steam_roots(const Environment& env);
std::vector<std::filesystem::path> steam_roots();

// The same, below a given home folder.
std::vector<std::filesystem::path> steam_roots_in(const std::filesystem::path& home);

}  // namespace korvane::platform
