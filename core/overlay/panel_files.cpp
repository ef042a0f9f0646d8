#include "overlay/panel_files.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "base/text.h"
#include "embedded/embedded_file.h"
#include "storage/atomic_file.h"
#include "telemetry/json_text.h"

namespace korvane {

std::span<const EmbeddedFile> embedded_panel_files();

namespace {

constexpr std::string_view k_no_install = "no Assetto Corsa installation was found";
constexpr std::string_view k_carried_prefix = "assets/panel/";
constexpr std::string_view k_csp_marker = "extension/internal/lua-sdk";

std::vector<PanelFile> make_table() {
    std::vector<PanelFile> table;
    for (const auto& file : embedded_panel_files()) {
        auto name = file.name;
        if (name.starts_with(k_carried_prefix)) name.remove_prefix(k_carried_prefix.size());
        table.push_back({name, file.text()});
    }
    return table;
}

std::filesystem::path file_path(const std::filesystem::path& app, std::string_view name) {
    return app / std::filesystem::path(std::string(name));
}

// True when the file at `path` holds exactly `bytes`.
bool holds(const std::filesystem::path& path, std::string_view bytes) {
    // A file longer than the carried one fails the bounded read without being read whole.
    auto read = read_file_bounded(path, bytes.size());
    return read && *read == bytes;
}

std::string error_text(const std::filesystem::path& path, const std::error_code& error) {
    return fmt::format("could not remove {}: {}", path.string(), error.message());
}

}  // namespace

std::span<const PanelFile> panel_files() {
    static const std::vector<PanelFile> table = make_table();
    return table;
}

std::filesystem::path panel_app_folder(const std::filesystem::path& game_folder) {
    return game_folder / "apps" / "lua" / "ac_korvane";
}

InstallOutcome install_panel_files(const std::optional<std::filesystem::path>& game_folder) {
    if (!game_folder) return {false, std::string(k_no_install)};
    const auto app = panel_app_folder(*game_folder);
    int written = 0;
    for (const auto& file : panel_files()) {
        const auto path = file_path(app, file.name);
        if (holds(path, file.bytes)) continue;
        if (auto done = write_file_atomically(path, file.bytes); !done)
            return {false, done.error()};
        ++written;
    }
    if (written == 0) return {true, "already current — nothing needed writing"};
    return {true, fmt::format("{} files written into the game", written)};
}

InstallOutcome remove_panel_files(const std::optional<std::filesystem::path>& game_folder) {
    if (!game_folder) return {false, std::string(k_no_install)};
    const auto app = panel_app_folder(*game_folder);
    int removed = 0;
    std::vector<std::filesystem::path> folders;
    for (const auto& file : panel_files()) {
        const auto path = file_path(app, file.name);
        for (auto parent = path.parent_path(); parent != app; parent = parent.parent_path()) {
            if (std::find(folders.begin(), folders.end(), parent) == folders.end())
                folders.push_back(parent);
        }
        std::error_code error;
        const auto status = std::filesystem::symlink_status(path, error);
        if (!std::filesystem::exists(status)) continue;
        // remove() would also take an empty folder of the same name; only files are ours.
        if (std::filesystem::is_directory(status))
            return {false, fmt::format("could not remove {}: it is a folder", path.string())};
        if (!std::filesystem::remove(path, error)) {
            if (error) return {false, error_text(path, error)};
            continue;
        }
        ++removed;
    }
    // Deepest first; remove() takes a folder only when it is empty, so a user's own
    // files keep theirs. Failures here are of no consequence.
    std::sort(folders.begin(), folders.end(), [](const auto& a, const auto& b) {
        return std::distance(a.begin(), a.end()) > std::distance(b.begin(), b.end());
    });
    folders.push_back(app);
    for (const auto& folder : folders) {
        std::error_code ignored;
        if (std::filesystem::is_directory(std::filesystem::symlink_status(folder, ignored)))
            std::filesystem::remove(folder, ignored);
    }
    return {true, fmt::format("{} files removed", removed)};
}

std::optional<std::string> panel_version_in(std::string_view text) {
    constexpr std::string_view key = "local PANEL_VERSION";
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        const auto start = line.find_first_not_of(" \t\v\f");
        if (start == std::string_view::npos) continue;
        line.remove_prefix(start);
        if (!line.starts_with(key)) continue;
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        auto value = line.substr(equals + 1);
        value = value.substr(0, value.find('='));
        value = trim_ascii_space(value);
        while (value.starts_with('\'')) value.remove_prefix(1);
        while (value.ends_with('\'')) value.remove_suffix(1);
        return std::string(value);
    }
    return std::nullopt;
}

PanelInstallCheck check_panel_install_in(const std::optional<std::filesystem::path>& game_folder) {
    PanelInstallCheck check;
    if (!game_folder) return check;
    check.game_folder = game_folder;
    const auto app = panel_app_folder(*game_folder);
    check.files_current = true;
    for (const auto& file : panel_files()) {
        if (!holds(file_path(app, file.name), file.bytes)) {
            check.files_current = false;
            break;
        }
    }
    std::error_code error;
    check.csp_present = std::filesystem::exists(*game_folder / k_csp_marker, error);
    // The main file of a panel is small; anything far larger is not ours to read.
    constexpr std::size_t k_main_file_limit = 1 << 20;
    if (auto main = read_file_bounded(file_path(app, k_panel_main_file), k_main_file_limit);
        main && is_valid_utf8(*main))
        check.installed_version = panel_version_in(*main);
    return check;
}

}  // namespace korvane
