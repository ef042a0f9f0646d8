#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>

#include "base/clock.h"

namespace korvane {

// True when a running process has this executable name ("acs.exe"), ASCII case
// ignored, from one snapshot of the process list; false when none has it or the
// list cannot be read. Callers throttle it (it walks every process).
bool is_process_running(std::string_view exe_name);

// The same over another process-list root (a fake tree in tests).
bool is_process_running(std::string_view exe_name, const std::filesystem::path& proc_root);

// Executables of the simulators Korvane reads (the registry rows that have a reader), in the
// order they are looked for: Assetto Corsa's, then Competizione's.
std::span<const std::string_view> simulator_process_names();

using ProcessCheck = std::function<bool(std::string_view exe_name)>;

// True at the first name the check finds running.
bool simulator_process_running(const ProcessCheck& is_running);

// One caller's memory of the simulator check: the process list is walked again only once at
// least a whole second has passed since the last walk. Safe from any thread.
class SimulatorCheckMemo {
public:
    SimulatorCheckMemo(ProcessCheck is_running, const Clock& clock);

    bool running();

private:
    std::mutex mutex_;
    ProcessCheck is_running_;
    const Clock& clock_;
    std::optional<Clock::time_point> checked_at_;
    bool running_ = false;
};

}  // namespace korvane
