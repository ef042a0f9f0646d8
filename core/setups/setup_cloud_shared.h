#pragma once

// What the SETUP screen shares with the threads that feed it: the setup manager (the
// driven car's setups on disk and in the cloud, and the cloud's manifest) and the short
// thread of each click on a cloud car. Every member has its own mutex; a list is copied
// out under it and replaced whole. The screen, the manager and every running click
// thread hold the block, which ends with the last of them.
//
// Lock order when more than one is held: car, then track. Nothing else is ever held
// together.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "net/setup_cloud.h"  // ManifestItem only: the requests come in through SetupCloudFetches
#include "games/car_setup.h"

namespace korvane {

// One value behind its own mutex.
template <class T>
class Guarded {
public:
    Guarded() = default;
    explicit Guarded(T value) : value_(std::move(value)) {}

    T copy() const {
        std::lock_guard lock(mutex_);
        return value_;
    }
    void set(T value) {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }
    // Runs f on the value with the lock held; answers what f answers.
    template <class F>
    decltype(auto) with(F&& f) {
        std::lock_guard lock(mutex_);
        return std::forward<F>(f)(value_);
    }
    template <class F>
    decltype(auto) with(F&& f) const {
        std::lock_guard lock(mutex_);
        return std::forward<F>(f)(value_);
    }
    // For the one nested hand-over (car → track → fetch_state).
    std::mutex& mutex() const { return mutex_; }
    T& unlocked() { return value_; }

private:
    mutable std::mutex mutex_;
    T value_{};
};

// The manifest's last failure, kept while the manifest is still empty: what went wrong, when
// the manager asks again, and how many failures in a row.
struct ManifestFailure {
    std::string error;
    Clock::time_point retry_at{};
    std::uint32_t attempts = 0;

    bool operator==(const ManifestFailure&) const = default;
};

// What the manager last found of the setups folder itself.
struct SetupsFolderView {
    bool looked = false;                          // false until the manager's first look
    std::optional<std::filesystem::path> folder;  // none: no documents folder to keep it in
    std::vector<std::string> cars;                // car folders holding a setup file, in name order

    bool operator==(const SetupsFolderView&) const = default;
};

// The setup cloud's two requests; the flag, when given, cancels a request in flight.
struct SetupCloudFetches {
    using ManifestResult = std::expected<std::vector<ManifestItem>, std::string>;
    using SetupsResult = std::expected<std::vector<CarSetup>, std::string>;
    std::function<ManifestResult(const std::atomic<bool>* cancel)> manifest;
    std::function<SetupsResult(std::string_view car, const std::atomic<bool>* cancel)> car_setups;
};

struct SetupCloudShared {
    explicit SetupCloudShared(SetupCloudFetches f) : fetches(std::move(f)) {}

    Guarded<std::vector<CarSetup>> car_setups;  // the car's setup files; written by the manager only
    Guarded<std::string> car;                   // written by the screen, with track
    Guarded<std::string> track;
    Guarded<std::vector<ManifestItem>> manifest;  // written by the manager only
    Guarded<std::optional<ManifestFailure>> manifest_failure;  // none while nothing failed
    Guarded<SetupsFolderView> setups_folder;                   // written by the manager only
    Guarded<std::size_t> chosen_car;              // index into manifest of the car last clicked
    Guarded<std::vector<CarSetup>> chosen_setups;
    Guarded<std::string> documents_folder_text;  // empty: the user's Documents folder
    Guarded<std::string> cloud_error;

    const SetupCloudFetches fetches;

    // Raised once by stop_setup_manager; also cancels the manager's request in flight.
    std::atomic<bool> stop{false};
    // TRY AGAIN: the manager asks for the manifest at once, back-off or not.
    std::atomic<bool> retry_manifest{false};
    // After an install: the manager lists the car's folders at its next pass.
    std::atomic<bool> list_again{false};
    // Fetches and listings running now (the manager's and the clicks'), so the window keeps
    // drawing until their results are in.
    std::atomic<int> busy{0};

    std::mutex stop_mutex;  // with stop_wake: ends the manager's wait at once
    std::condition_variable stop_wake;

    // Ends the manager's wait, so a raised retry_manifest or list_again is seen at once.
    void wake_manager() {
        // Under the wait's mutex, so the wake cannot fall between its test and its sleep.
        { std::lock_guard lock(stop_mutex); }
        stop_wake.notify_all();
    }
    std::mutex manager_mutex;
    std::optional<std::thread> manager_thread;
};

}  // namespace korvane
