#include "storage/saved_laps.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "platform/files.h"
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

std::expected<LapData, std::string> load_saved_lap(const fs::path& path, std::size_t max_bytes) {
    // Opened without waiting and checked on the handle: a pipe or device is refused at once.
    auto bytes = platform::read_plain_file(path, max_bytes);
    if (!bytes) {
        const platform::PlainFileError& e = bytes.error();
        switch (e.fault) {
            case platform::PlainFileFault::TooLarge:
                return std::unexpected(fmt::format("{} is larger than a lap should ever be", path.string()));
            case platform::PlainFileFault::Folder:
                return std::unexpected(std::string("could not read: it is a folder"));
            case platform::PlainFileFault::NotPlain:
                return std::unexpected(std::string("could not read: not a plain file"));
            case platform::PlainFileFault::Missing:
            case platform::PlainFileFault::Unreadable:
                break;
        }
        return std::unexpected(fmt::format("could not read: {}", e.detail.empty() ? "the system gave no reason" : e.detail));
    }
    auto lap = lap_from_json(*bytes);
    if (!lap) return std::unexpected(fmt::format("not a saved lap: {}", lap.error()));
    return lap;
}

}  // namespace korvane
