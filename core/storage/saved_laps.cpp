#include "storage/saved_laps.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "storage/atomic_file.h"
#include "storage/folders.h"
#include "storage/sessions.h"
#include "telemetry/json_text.h"
#include "telemetry/lap_json.h"

namespace korvane {
namespace fs = std::filesystem;

namespace {

bool has_json_extension(const fs::path& p) { return p.extension() == ".json"; }

// Every entry of one folder up to the first error; nothing for a folder that cannot be opened.
template <class Take>
void each_entry(const fs::path& folder, Take&& take) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) take(*it);
}

struct RootEntry {
    fs::file_time_type modified;
    std::string name;
    fs::path path;
};

std::vector<fs::path> root_lap_files(const fs::path& root) {
    std::vector<RootEntry> found;
    each_entry(root, [&](const fs::directory_entry& e) {
        std::error_code ec;
        if (e.symlink_status(ec).type() != fs::file_type::regular || ec) return;
        const fs::path& p = e.path();
        std::string name = p.filename().string();
        if (!has_json_extension(p) || !is_valid_utf8(name)) return;
        const fs::file_time_type modified = e.last_write_time(ec);
        if (ec) return;
        found.push_back({modified, std::move(name), p});
    });
    std::sort(found.begin(), found.end(), [](const RootEntry& a, const RootEntry& b) {
        if (a.modified != b.modified) return a.modified > b.modified;
        return a.name < b.name;
    });
    std::vector<fs::path> out;
    out.reserve(found.size());
    for (RootEntry& e : found) out.push_back(std::move(e.path));
    return out;
}

}  // namespace

std::vector<fs::path> list_saved_laps(std::span<const fs::path> entries) {
    std::vector<fs::path> out;
    for (const fs::path& p : entries) {
        if (has_json_extension(p) && p.filename() != "session.json") out.push_back(p);
    }
    return out;
}

std::vector<fs::path> saved_lap_files(const fs::path& saved_root, const fs::path& sessions_root) {
    std::vector<fs::path> out = root_lap_files(saved_root);
    for (const PastSession& session : list_past_sessions(sessions_root)) {
        std::vector<fs::path> entries;
        each_entry(session.folder, [&](const fs::directory_entry& e) { entries.push_back(e.path()); });
        std::vector<fs::path> laps = list_saved_laps(entries);
        std::sort(laps.begin(), laps.end(), [](const fs::path& a, const fs::path& b) { return b < a; });
        out.insert(out.end(), laps.begin(), laps.end());
    }
    return out;
}

std::vector<fs::path> saved_lap_files() { return saved_lap_files(saved_laps_folder(), sessions_folder()); }

std::expected<LapData, std::string> load_saved_lap(const fs::path& path) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return std::unexpected(fmt::format("could not read: {}", ec.message()));
    if (size > k_lap_file_max_bytes)
        return std::unexpected(fmt::format("{} is larger than a lap should ever be", path.string()));
    // The size told above may be stale: the read itself is bounded too.
    auto bytes = read_file_bounded(path, k_lap_file_max_bytes);
    if (!bytes) return std::unexpected(fmt::format("could not read: {}", bytes.error()));
    auto lap = lap_from_json(*bytes);
    if (!lap) return std::unexpected(fmt::format("not a saved lap: {}", lap.error()));
    return lap;
}

}  // namespace korvane
