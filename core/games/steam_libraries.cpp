#include "games/steam_libraries.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "games/assetto_corsa/ini.h"
#include "games/file_bytes.h"
#include "games/vdf.h"

namespace korvane::games {

namespace {

bool is_number(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A folder name taken from a file must stay one component under steamapps/common.
bool is_plain_folder_name(std::string_view name) {
    return !name.empty() && name.size() <= 255 && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

const VdfNode* find_top(const std::vector<VdfNode>& top, std::string_view key) {
    for (const auto& n : top) {
        if (n.is_block && equal_ascii_nocase(n.key, key)) return &n;
    }
    return nullptr;
}

}  // namespace

std::expected<std::vector<std::filesystem::path>, std::string> parse_library_folders(std::string_view vdf) {
    auto top = parse_vdf(vdf);
    if (!top) return std::unexpected(top.error());
    const VdfNode* root = find_top(*top, "libraryfolders");
    if (root == nullptr) return std::unexpected(std::string("no library list in the file"));
    std::vector<std::filesystem::path> libraries;
    for (const auto& entry : root->children) {
        if (!is_number(entry.key)) continue;
        std::string path;
        if (entry.is_block) {
            if (const VdfNode* p = entry.child("path"); p != nullptr && !p->is_block) path = p->value;
        } else {
            path = entry.value;
        }
        // Judged by this platform's own rule: "/mnt/lib" here, "D:\\SteamLibrary" or a UNC
        // path on Windows. A relative path would be taken from wherever the program started.
        if (!path.empty() && std::filesystem::path(path).is_absolute()) libraries.emplace_back(path);
    }
    return libraries;
}

std::vector<std::filesystem::path> steam_libraries(const std::filesystem::path& steam_root) {
    std::vector<std::filesystem::path> libraries{steam_root};
    // Each path is made canonical once and looked up in a set: a long list costs its length,
    // not its square in file-system calls.
    auto key_of = [](const std::filesystem::path& p) {
        std::error_code ec;
        auto canonical = std::filesystem::weakly_canonical(p, ec);
        return ec ? p : canonical;
    };
    std::set<std::filesystem::path> seen{key_of(steam_root)};
    for (const char* where : {"steamapps/libraryfolders.vdf", "config/libraryfolders.vdf"}) {
        auto text = read_capped_file(steam_root / where, k_max_vdf_bytes);
        if (!text) continue;
        auto listed = parse_library_folders(*text);
        if (!listed) continue;
        // A real machine has a handful; the rest of a longer list is not looked at.
        const std::size_t take = std::min(listed->size(), k_max_steam_libraries);
        for (std::size_t i = 0; i < take && libraries.size() < k_max_steam_libraries; ++i) {
            auto key = key_of((*listed)[i]);
            if (seen.insert(key).second) libraries.push_back(std::move(key));
        }
    }
    return libraries;
}

std::optional<std::string> manifest_install_dir(std::string_view acf) {
    auto top = parse_vdf(acf);
    if (!top) return std::nullopt;
    const VdfNode* state = find_top(*top, "AppState");
    if (state == nullptr) return std::nullopt;
    const VdfNode* dir = state->child("installdir");
    if (dir == nullptr || dir->is_block || !is_plain_folder_name(dir->value)) return std::nullopt;
    return dir->value;
}

std::optional<std::filesystem::path> installed_app_folder(const std::filesystem::path& library,
                                                          unsigned app_id, std::string_view default_folder) {
    const auto steamapps = library / "steamapps";
    std::string folder(default_folder);
    auto acf = read_capped_file(steamapps / ("appmanifest_" + std::to_string(app_id) + ".acf"), k_max_vdf_bytes);
    if (acf) {
        if (auto named = manifest_install_dir(*acf)) folder = *named;
    }
    std::error_code ec;
    const auto candidate = steamapps / "common" / folder;
    if (!std::filesystem::is_directory(candidate, ec)) return std::nullopt;
    return candidate;
}

}  // namespace korvane::games
