#include "platform/known_folders.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <system_error>

#include "platform/windows/wide_text.h"

namespace korvane::platform {

namespace {

// A drive-rooted or UNC path; a relative value is ignored as on Linux.
std::optional<std::filesystem::path> absolute_variable(const Environment& env, std::string_view name) {
    auto value = env(name);
    if (!value || value->empty()) return std::nullopt;
    std::filesystem::path path(windows::to_wide(*value));
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

std::optional<std::filesystem::path> known_folder(const KNOWNFOLDERID& id) {
    PWSTR found = nullptr;
    const HRESULT rc = SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &found);
    std::optional<std::filesystem::path> path;
    if (SUCCEEDED(rc) && found != nullptr) path = std::filesystem::path(found);
    CoTaskMemFree(found);
    return path;
}

bool is_folder(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_directory(p, ec);
}

}  // namespace

std::optional<std::filesystem::path> home_folder(const Environment& env) {
    if (auto home = absolute_variable(env, "USERPROFILE")) return home;
    return known_folder(FOLDERID_Profile);
}

std::optional<std::filesystem::path> home_folder() { return home_folder(process_environment()); }

std::optional<std::filesystem::path> config_home(const Environment& env) {
    if (auto app_data = absolute_variable(env, "APPDATA")) return app_data;
    return known_folder(FOLDERID_RoamingAppData);
}

std::optional<std::filesystem::path> config_home() { return config_home(process_environment()); }

std::optional<std::filesystem::path> documents_folder(const Environment&) {
    if (auto docs = known_folder(FOLDERID_Documents); docs && is_folder(*docs)) return docs;
    return std::nullopt;
}

std::optional<std::filesystem::path> documents_folder() { return documents_folder(process_environment()); }

}  // namespace korvane::platform
