#include "app/saved_lap_migration.h"

#include <cstdio>
#include <system_error>

#include "storage/folders.h"

namespace korvane {

namespace fs = std::filesystem;

bool is_saved_lap_name(std::string_view name) {
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) {
        return false;  // no dot, or a hidden name such as ".json" with no extension
    }
    return name.substr(dot + 1) == "json";
}

std::vector<fs::path> older_saved_lap_folders(const std::optional<fs::path>& program_file) {
    std::vector<fs::path> sources{fs::path("saved_laps")};
    if (program_file && program_file->has_parent_path()) {
        sources.push_back(program_file->parent_path() / "saved_laps");
    }
    return sources;
}

namespace {

// Across file systems a rename fails; then the lap is copied under a hidden
// name, put in place by a rename, and only then removed from the old folder,
// so a half-written copy never carries the lap's name and the original is kept
// until the copy is whole.
bool move_one(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) {
        return true;
    }
    const fs::path partial = to.parent_path() / ("." + to.filename().string() + ".moving.tmp");
    if (!fs::copy_file(from, partial, fs::copy_options::overwrite_existing, ec)) {
        fs::remove(partial, ec);
        return false;
    }
    fs::rename(partial, to, ec);
    if (ec) {
        fs::remove(partial, ec);
        return false;
    }
    return fs::remove(from, ec) && !ec;
}

int move_from(const fs::path& target, const fs::path& source) {
    std::error_code ec;
    if (source == target || !fs::is_directory(source, ec)) {
        return 0;
    }
    // Listed first, moved after: the folder is not changed under its own listing.
    std::vector<fs::path> entries;
    fs::directory_iterator it(source, ec);
    if (ec) {
        return 0;
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) {
            break;
        }
        if (is_saved_lap_name(it->path().filename().string())) {
            entries.push_back(it->path());
        }
    }
    int moved = 0;
    for (const auto& from : entries) {
        if (!fs::is_regular_file(from, ec)) {
            continue;  // a folder called *.json is no lap
        }
        const fs::path to = target / from.filename();
        if (fs::exists(fs::symlink_status(to, ec))) {
            continue;
        }
        fs::create_directories(target, ec);
        if (ec) {
            break;
        }
        if (move_one(from, to)) {
            ++moved;
        }
    }
    return moved;
}

}  // namespace

int move_saved_laps(const fs::path& target, std::span<const fs::path> sources) {
    int moved = 0;
    for (const auto& source : sources) {
        moved += move_from(target, source);
    }
    return moved;
}

void migrate_saved_laps(const std::optional<fs::path>& program_file) {
    const fs::path target = saved_laps_folder();
    const auto sources = older_saved_lap_folders(program_file);
    const int moved = move_saved_laps(target, sources);
    if (moved > 0) {
        std::fprintf(stderr, "Moved %d saved lap(s) into %s\n", moved, target.string().c_str());
    }
}

}  // namespace korvane
