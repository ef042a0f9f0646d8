#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "storage/sessions.h"

namespace korvane {

// Saves finished laps on a thread of its own. Turning a long lap into its file and syncing it
// takes tens of milliseconds, far more than one reading interval, so the telemetry thread only
// hands the lap over. Laps and session breaks are written in the order they were handed in.
class LapSaver {
public:
    explicit LapSaver(std::filesystem::path sessions_root = sessions_folder(),
                      SessionWriter::NowText now = local_time_text);
    // Writes what is still queued, then stops the thread.
    ~LapSaver();
    LapSaver(const LapSaver&) = delete;
    LapSaver& operator=(const LapSaver&) = delete;

    // Returns at once; the lap is written by the saver's thread.
    void save(SharedLap lap, std::string track_config = "");

    // The next lap handed in starts a new session folder; the session started now.
    void start_new_session();

    // Laps of the current session written so far (the saving status).
    std::size_t laps_written() const { return laps_written_.load(); }

    // The newest failure, or none while every write has worked.
    std::optional<std::string> last_error() const;

    // Blocks until everything handed in so far has been written (or has failed).
    void wait_idle();

private:
    struct Lap {
        SharedLap lap;
        std::string track_config;
    };
    struct NewSession {
        std::string started;
    };
    using Job = std::variant<Lap, NewSession>;

    void run();

    SessionWriter::NowText now_;
    SessionWriter writer_;  // touched by the saver's thread only, after construction
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::optional<std::string> last_error_;
    std::atomic<std::size_t> laps_written_{0};
    std::thread thread_;  // last: starts once everything above exists
};

}  // namespace korvane
