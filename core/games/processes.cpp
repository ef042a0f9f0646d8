#include "games/processes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/text.h"
#include "games/registry.h"
#include "platform/process_list.h"
#include "platform/workers.h"

namespace korvane {

bool is_process_running(std::string_view exe_name) {
    return platform::process_name_present(exe_name, std::filesystem::path(platform::k_proc_root));
}

bool is_process_running(std::string_view exe_name, const std::filesystem::path& proc_root) {
    return platform::process_name_present(exe_name, proc_root);
}

std::span<const std::string_view> simulator_process_names() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        for (const GameInfo& game : game_registry()) {
            if (!game.is_planned()) all.insert(all.end(), game.process_names.begin(), game.process_names.end());
        }
        return all;
    }();
    return names;
}

bool simulator_process_running(const ProcessCheck& is_running) {
    if (!is_running) return false;
    const auto names = simulator_process_names();
    return std::any_of(names.begin(), names.end(), [&](std::string_view exe) { return is_running(exe); });
}

bool simulator_running() {
    const auto running = platform::running_process_names(std::filesystem::path(platform::k_proc_root));
    if (!running) return false;
    const auto names = simulator_process_names();
    return std::any_of(running->begin(), running->end(), [&](const std::string& process) {
        return std::any_of(names.begin(), names.end(), [&](std::string_view exe) {
            return std::equal(process.begin(), process.end(), exe.begin(), exe.end(),
                              [](char a, char b) { return ascii_lower(a) == ascii_lower(b); });
        });
    });
}

SimulatorCheckMemo::SimulatorCheckMemo(SimulatorCheck check, const Clock& clock, Runner runner)
    : check_(std::move(check)), clock_(clock), runner_(std::move(runner)) {}

SimulatorCheckMemo::SimulatorCheckMemo(ProcessCheck is_running, const Clock& clock)
    : SimulatorCheckMemo(SimulatorCheck([is_running = std::move(is_running)] {
                             return simulator_process_running(is_running);
                         }),
                         clock) {}

bool SimulatorCheckMemo::running() {
    std::unique_lock lock(mutex_);
    const Clock::time_point now = clock_.now();
    // A clock that went backwards keeps the held answer instead of walking the list every frame.
    if (in_flight_ || (checked_at_ && (now < *checked_at_ ||
                                       std::chrono::duration_cast<std::chrono::seconds>(now - *checked_at_).count() == 0))) {
        return running_;
    }
    checked_at_ = now;
    if (!runner_ || !check_) {
        running_ = check_ && check_();
        return running_;
    }
    in_flight_ = true;
    const bool held = running_;
    lock.unlock();
    auto job = [this] {
        bool up = false;
        try {
            up = check_();
        } catch (...) {
            up = false;
        }
        std::lock_guard done(mutex_);
        running_ = up;
        in_flight_ = false;
    };
    if (runner_(job)) return held;
    job();  // no worker to be had: walk here rather than never again
    std::lock_guard done(mutex_);
    return running_;
}

SimulatorCheckMemo& background_simulator_check() {
    static auto* memo = new SimulatorCheckMemo(SimulatorCheck(simulator_running), steady_clock(),
                                               [](std::function<void()> job) {
                                                   return start_detached("simulator-check", std::move(job));
                                               });
    return *memo;
}

}  // namespace korvane
