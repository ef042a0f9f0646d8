#pragma once

// The disk work of the AGAINST row on a thread of its own, "lap-files": listing the saved lap
// files and reading one of them. The window thread asks and later takes the answer; it never
// waits. A load asked for while another is pending or running wins over it.

#include <condition_variable>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "telemetry/lap.h"

namespace korvane {

class LapFilesWorker {
public:
    using Lister = std::function<std::vector<std::filesystem::path>()>;
    using Loader = std::function<std::expected<LapData, std::string>(const std::filesystem::path&)>;

    struct Loaded {
        std::filesystem::path path;
        std::expected<LapData, std::string> result;
    };

    LapFilesWorker(Lister lister, Loader loader);
    ~LapFilesWorker();  // stops and joins
    LapFilesWorker(const LapFilesWorker&) = delete;
    LapFilesWorker& operator=(const LapFilesWorker&) = delete;

    // A fresh listing; several asks before it runs make one.
    void list();
    void load(std::filesystem::path path);
    // A load asked for earlier, pending, running or answered but not taken, is dropped.
    void forget_load();

    // The newest answers, each handed out once.
    std::optional<std::vector<std::filesystem::path>> take_listing();
    std::optional<Loaded> take_load();

    // Something asked for has not been answered yet.
    bool busy() const;
    // Until nothing is pending or running (tests).
    void wait_idle() const;

private:
    void run(std::stop_token stop);

    Lister lister_;
    Loader loader_;
    mutable std::mutex mutex_;
    mutable std::condition_variable_any changed_;
    bool list_wanted_ = false;
    std::optional<std::filesystem::path> load_wanted_;
    std::uint64_t load_request_ = 0;  // raised by every load(); an older result is dropped
    bool working_ = false;
    std::optional<std::vector<std::filesystem::path>> listing_;
    std::optional<Loaded> loaded_;
    std::jthread thread_;  // last: started once everything above exists
};

}  // namespace korvane
