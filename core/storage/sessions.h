#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "storage/folders.h"
#include "telemetry/lap.h"

namespace korvane {

// One kept session, as its session.json describes it.
struct PastSession {
    std::string started;  // local "YYYY-MM-DD HH:MM:SS"
    std::string car;
    std::string track;
    std::uint32_t laps = 0;
    std::int32_t best_ms = 0;  // 0 or less: no timed lap
    std::filesystem::path folder;

    bool operator==(const PastSession&) const = default;
};

// session.json's text: the five keys a session is listed by ("started", "car", "track",
// "laps", "best_ms"), each required and of its type; `folder` is left empty. None for anything
// else. And the text the session writer keeps there.
std::optional<PastSession> session_from_json(std::string_view text);
std::string session_json(const std::string& started, const std::string& car, const std::string& track,
                         std::size_t laps, std::int32_t best_ms);

// The sessions under sessions_folder() (or the given folder) whose session.json can be read,
// newest first by the `started` text. Empty when the folder is missing or unreadable.
std::vector<PastSession> list_past_sessions();
std::vector<PastSession> list_past_sessions(const std::filesystem::path& sessions_root);

// The local wall time as "YYYY-MM-DD HH:MM:SS".
std::string local_time_text();

// Writes a driven session to disk one lap at a time: the session folder and its session.json
// appear at the first finished lap, each lap is its own file, and session.json is rewritten
// after every lap. A change of car, track or layout starts a new session folder.
class SessionWriter {
public:
    using NowText = std::function<std::string()>;

    // The first session starts now.
    explicit SessionWriter(std::filesystem::path sessions_root = sessions_folder(),
                           NowText now = local_time_text);

    // Writes one finished lap (the lap's car_model and track_name, plus the layout) and
    // answers the lap file's path.
    std::expected<std::filesystem::path, std::string> write_lap(const LapData& lap,
                                                                const std::string& track_config = "");

    // The next lap starts a new session folder even with the same car and track. The session's
    // `started` is the given time text, else the time of its first lap.
    void start_new_session(std::optional<std::string> started = std::nullopt);

    std::size_t laps_written() const { return laps_written_; }  // in the current session
    const std::filesystem::path& folder() const { return folder_; }  // empty before the first lap

private:
    std::expected<void, std::string> open_session(const LapData& lap, const std::string& track_config);

    std::filesystem::path root_;
    NowText now_;
    bool open_ = false;
    std::string car_, track_, track_config_, started_;
    std::optional<std::string> next_started_;
    std::filesystem::path folder_;
    std::size_t laps_written_ = 0;
    std::int32_t best_ms_ = 0;
};

}  // namespace korvane
