#include "storage/sessions.h"

#include "platform/local_time.h"

#include <algorithm>
#include <optional>
#include <limits>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "storage/atomic_file.h"
#include "storage/file_name.h"
#include "telemetry/lap_json.h"

namespace korvane {

namespace {

constexpr const char* k_session_file = "session.json";
// A session.json is five short fields; anything much larger is not one of ours.
constexpr std::size_t k_session_file_max_bytes = 64 * 1024;

// "2025-01-05 14-03-09" from "2025-01-05 14:03:09": only digits, "-" and blanks reach the path.
std::string folder_stamp(std::string_view started) {
    std::string out;
    for (char c : started) {
        if (c == ':') out.push_back('-');
        else if ((c >= '0' && c <= '9') || c == '-' || c == ' ') out.push_back(c);
        else out.push_back('_');
    }
    return out;
}

std::string name_part(std::string_view text) {
    std::string out = sanitize_file_name(text);
    return out.empty() ? std::string("unknown") : out;
}

// A free name: the plain one, else the plain one with " 2", " 3" … appended.
std::filesystem::path free_path(const std::filesystem::path& folder, const std::string& stem,
                                const std::string& extension) {
    std::error_code ec;
    std::filesystem::path candidate = folder / (stem + extension);
    for (int n = 2; std::filesystem::exists(candidate, ec) && n < 10000; ++n)
        candidate = folder / fmt::format("{} {}{}", stem, n, extension);
    return candidate;
}

template <typename T>
bool read_integer(const nlohmann::json& j, const char* key, T& out) {
    const auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number_integer()) return false;
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(v);
        return true;
    }
    const auto v = it->get<std::int64_t>();
    if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
        v > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
        return false;
    out = static_cast<T>(v);
    return true;
}

bool read_text(const nlohmann::json& j, const char* key, std::string& out) {
    const auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

std::optional<PastSession> read_session(const std::filesystem::path& folder) {
    auto bytes = read_file_bounded(folder / k_session_file, k_session_file_max_bytes);
    if (!bytes) return std::nullopt;
    std::optional<PastSession> s = session_from_json(*bytes);
    if (s) s->folder = folder;
    return s;
}

}  // namespace

std::string session_json(const std::string& started, const std::string& car,
                         const std::string& track, std::size_t laps, std::int32_t best_ms) {
    nlohmann::ordered_json j;
    j["started"] = started;
    j["car"] = car;
    j["track"] = track;
    j["laps"] = laps;
    j["best_ms"] = best_ms;
    // Game texts may hold bytes that are not UTF-8; replace them rather than fail the save.
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::optional<PastSession> session_from_json(std::string_view text) {
    if (text.size() > k_session_file_max_bytes) return std::nullopt;
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    PastSession s;
    if (!read_text(j, "started", s.started) || !read_text(j, "car", s.car) ||
        !read_text(j, "track", s.track) || !read_integer(j, "laps", s.laps) ||
        !read_integer(j, "best_ms", s.best_ms))
        return std::nullopt;
    return s;
}

std::string local_time_text() { return platform::local_date_time_text(); }

SessionWriter::SessionWriter(std::filesystem::path sessions_root, NowText now)
    : root_(std::move(sessions_root)), now_(std::move(now)), next_started_(now_()) {}

void SessionWriter::start_new_session(std::optional<std::string> started) {
    next_started_ = std::move(started);
    open_ = false;
    folder_.clear();
    laps_written_ = 0;
    best_ms_ = 0;
}

std::expected<void, std::string> SessionWriter::open_session(const LapData& lap,
                                                             const std::string& track_config) {
    std::string track_part = name_part(lap.track_name);
    if (!track_config.empty()) track_part += "_" + sanitize_file_name(track_config);
    const std::string started = next_started_ ? *next_started_ : now_();
    next_started_.reset();
    const std::string stem =
        fmt::format("{} {} {}", folder_stamp(started), name_part(lap.car_model), track_part);
    const std::filesystem::path folder = free_path(root_, stem, "");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return std::unexpected(fmt::format("could not create {}: {}", folder.string(), ec.message()));
    open_ = true;
    car_ = lap.car_model;
    track_ = lap.track_name;
    track_config_ = track_config;
    started_ = started;
    folder_ = folder;
    laps_written_ = 0;
    best_ms_ = 0;
    return {};
}

std::expected<std::filesystem::path, std::string> SessionWriter::write_lap(
    const LapData& lap, const std::string& track_config) {
    if (open_ && (lap.car_model != car_ || lap.track_name != track_ || track_config != track_config_))
        start_new_session();
    if (!open_) {
        if (auto opened = open_session(lap, track_config); !opened) return std::unexpected(opened.error());
    }

    const std::string stem =
        fmt::format("lap-{:03}-{}", lap.lap_number, std::max<std::int32_t>(lap.lap_time_ms, 0));
    const std::filesystem::path lap_file = free_path(folder_, stem, ".json");
    if (auto written = write_file_atomically(lap_file, lap_to_json(lap)); !written)
        return std::unexpected(written.error());

    ++laps_written_;
    if (lap.valid && lap.lap_time_ms > 0 && (best_ms_ <= 0 || lap.lap_time_ms < best_ms_))
        best_ms_ = lap.lap_time_ms;
    if (auto written = write_file_atomically(
            folder_ / k_session_file, session_json(started_, car_, track_, laps_written_, best_ms_));
        !written)
        return std::unexpected(written.error());
    return lap_file;
}

std::vector<PastSession> list_past_sessions(const std::filesystem::path& sessions_root) {
    std::vector<PastSession> out;
    std::error_code ec;
    std::filesystem::directory_iterator it(sessions_root, ec);
    if (ec) return out;
    for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        std::error_code type_ec;
        if (!it->is_directory(type_ec)) continue;
        if (auto session = read_session(it->path())) out.push_back(std::move(*session));
    }
    std::sort(out.begin(), out.end(), [](const PastSession& a, const PastSession& b) {
        if (a.started != b.started) return a.started > b.started;
        return a.folder > b.folder;
    });
    return out;
}

std::vector<PastSession> list_past_sessions() { return list_past_sessions(sessions_folder()); }

}  // namespace korvane
