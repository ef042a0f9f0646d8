#include "platform/steam.h"

#include <windows.h>

#include <algorithm>
#include <system_error>

namespace korvane::platform {

namespace {

std::optional<std::filesystem::path> registry_path(HKEY root, const wchar_t* key, const wchar_t* value) {
    // REG_SZ also takes an expandable value, expanded.
    wchar_t buffer[4096] = {};
    DWORD size = sizeof buffer - sizeof(wchar_t);  // room kept for the terminator
    if (RegGetValueW(root, key, value, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
        return std::nullopt;
    if (buffer[0] == L'\0') return std::nullopt;
    return std::filesystem::path(buffer);
}

}  // namespace

// Steam records its folder in the registry: the user's own key first, then the one the
// installer writes for the machine.
std::vector<std::filesystem::path> steam_roots(const Environment&) {
    const std::optional<std::filesystem::path> candidates[] = {
        registry_path(HKEY_CURRENT_USER, L"Software\\Valve\\Steam", L"SteamPath"),
        registry_path(HKEY_LOCAL_MACHINE, L"SOFTWARE\\WOW6432Node\\Valve\\Steam", L"InstallPath"),
    };
    std::vector<std::filesystem::path> roots;
    for (const auto& candidate : candidates) {
        std::error_code ec;
        if (!candidate || !std::filesystem::is_directory(*candidate, ec)) continue;
        auto resolved = std::filesystem::canonical(*candidate, ec);
        if (ec) continue;
        if (std::find(roots.begin(), roots.end(), resolved) == roots.end()) roots.push_back(std::move(resolved));
    }
    return roots;
}

std::vector<std::filesystem::path> steam_roots() { return steam_roots(process_environment()); }

// Windows keeps no Steam folder under the user's home.
std::vector<std::filesystem::path> steam_roots_in(const std::filesystem::path&) { return {}; }

}  // namespace korvane::platform
