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
using SimulatorCheck = std::function<bool()>;

// True at the first name the check finds running.
bool simulator_process_running(const ProcessCheck& is_running);

// True when one of the simulators' executables runs, from one walk of the process list.
bool simulator_running();

// One caller's memory of the simulator check: the check runs again only once at least a
// whole second has passed since the last one began. Given a runner, the check runs where the
// runner puts it (a worker thread) and running() answers at once with the last result (false
// before the first), so a window thread never walks the process list. Safe from any thread; a
// memo with a runner must outlive the checks it started.
class SimulatorCheckMemo {
public:
    // Starts the job elsewhere; false when it could not, and the check then runs in place.
    using Runner = std::function<bool(std::function<void()> job)>;

    SimulatorCheckMemo(SimulatorCheck check, const Clock& clock, Runner runner = {});
    // Asks the per-name check for each simulator executable in turn.
    SimulatorCheckMemo(ProcessCheck is_running, const Clock& clock);

    bool running();

private:
    std::mutex mutex_;
    SimulatorCheck check_;
    const Clock& clock_;
    Runner runner_;
    std::optional<Clock::time_point> checked_at_;
    bool running_ = false;
    bool in_flight_ = false;
};

// The process-wide check over the real process list, walked on a worker at most once a second
// (never in a frame); never destroyed, as a walk may still run while the process ends.
SimulatorCheckMemo& background_simulator_check();

}  // namespace korvane
