#pragma once

// The user's folders as Linux desktops define them. On Windows the home is USERPROFILE, the
// config home APPDATA (each when absolute, else the system's known folder), and Documents the
// known folder.

#include <filesystem>
#include <optional>

#include "platform/environment.h"

namespace korvane::platform {

// $HOME when it is an absolute path.
std::optional<std::filesystem::path> home_folder(const Environment& env);
std::optional<std::filesystem::path> home_folder();

// ${XDG_CONFIG_HOME:-$HOME/.config}; a relative XDG_CONFIG_HOME is ignored, as
// the XDG rules say. None when neither is usable.
std::optional<std::filesystem::path> config_home(const Environment& env);
std::optional<std::filesystem::path> config_home();

// The user's Documents folder: XDG_DOCUMENTS_DIR from the environment, else from
// ${XDG_CONFIG_HOME}/user-dirs.dirs, else $HOME/Documents. Only a folder that
// exists is returned.
std::optional<std::filesystem::path> documents_folder(const Environment& env);
std::optional<std::filesystem::path> documents_folder();

// Documents inside the Proton prefix that Steam made for a game in a library:
// <library>/steamapps/compatdata/<app id>/pfx/drive_c/users/steamuser/Documents.
// The path is only composed; it may not exist.
std::filesystem::path proton_documents_folder(const std::filesystem::path& library,
                                              unsigned app_id);

}  // namespace korvane::platform
