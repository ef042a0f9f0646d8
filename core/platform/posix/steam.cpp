#include "platform/steam.h"

#include <algorithm>
#include <system_error>

#include "platform/known_folders.h"

namespace korvane::platform {

std::vector<std::filesystem::path> steam_roots_in(const std::filesystem::path& home) {
    static constexpr const char* k_candidates[] = {
        ".local/share/Steam",
        ".steam/steam",
        ".steam/root",
        ".steam/debian-installation",
        ".var/app/com.valvesoftware.Steam/.local/share/Steam",
        ".var/app/com.valvesoftware.Steam/data/Steam",
        "snap/steam/common/.local/share/Steam",
    };
    std::vector<std::filesystem::path> roots;
    for (const char* relative : k_candidates) {
        std::error_code ec;
        const auto candidate = home / relative;
        if (!std::filesystem::is_directory(candidate, ec)) {
            continue;
        }
        auto resolved = std::filesystem::canonical(candidate, ec);
        if (ec) {
            continue;
        }
        if (std::find(roots.begin(), roots.end(), resolved) == roots.end()) {
            roots.push_back(std::move(resolved));
        }
    }
    return roots;
}

std::vector<std::filesystem::path> steam_roots(const Environment& env) {
    const auto home = home_folder(env);
    if (!home) {
        return {};
    }
    return steam_roots_in(*home);
}

std::vector<std::filesystem::path> steam_roots() { return steam_roots(process_environment()); }

}  // namespace korvane::platform
