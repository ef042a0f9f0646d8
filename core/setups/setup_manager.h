#pragma once

// The setup manager: one thread per SETUP screen that keeps the block's manifest and the
// driven car's setups fresh, and the per-click fetch of one cloud car's setups. Neither
// holds a lock while it lists the disk, fetches or waits.
//
//   auto shared = std::make_shared<SetupCloudShared>(fetches);
//   start_setup_manager(shared, ops, steady_clock());   // at the screen's first frame
//   ...
//   stop_setup_manager(*shared);                          // when the screen ends

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "games/setup_operations.h"
#include "setups/setup_cloud_shared.h"

namespace korvane {

inline constexpr std::chrono::seconds k_setup_refresh_interval{10};

// The wait after the n-th failure in a row (n ≥ 1): 2, 4, 8, 16, 32, then 60 s.
std::chrono::seconds cloud_retry_delay(std::uint32_t failures);

// One manager's own memory and its two steps; the thread runs them between waits. Tests
// drive the steps directly.
class SetupManager {
public:
    // `ops` may be null (a game without setup operations): nothing is listed.
    SetupManager(SetupCloudShared& shared, const SetupOperations* ops, const Clock& clock);

    // The setups folder and the car's files, then the manifest, once, before the loop.
    void first_fetch();
    // One pass of the loop: the manifest while it is empty and its retry time has come (or
    // TRY AGAIN was pressed), then a look at the setups folder and the car's setup files
    // when car or track changed, an install asked for it, or the last look began 10 s ago
    // or more.
    void pass();

private:
    void fetch_manifest();
    bool manifest_due(bool asked);
    void list_if_due();
    void refresh(const std::string& car, const std::string& track);

    SetupCloudShared& shared_;
    const SetupOperations* ops_;
    const Clock& clock_;
    std::string last_car_;
    std::string last_track_;
    std::optional<Clock::time_point> last_refresh_;
};

// The thread body: the first fetch (unless stopped already), then passes with a 500 ms wait
// between them (cut short by TRY AGAIN or an install), until stop.
void setup_manager_thread_body(SetupCloudShared& shared, const SetupOperations* ops, const Clock& clock);

// Starts the manager on a named thread and keeps its handle in the block. A thread that
// cannot be started stops the program with "failed to spawn thread".
void start_setup_manager(const std::shared_ptr<SetupCloudShared>& shared, const SetupOperations* ops,
                         const Clock& clock);

// Raises stop (cancelling a request in flight, ending a wait at once) and waits for the
// manager to end. Nothing is waited for when none was started.
void stop_setup_manager(SetupCloudShared& shared);

// A click on row `index` of the cloud's car list: chosen_car takes the index and is read
// back; when the manifest has that entry, chosen_setups is emptied and the car's id is
// answered for the fetch. cloud_error is left alone.
std::optional<std::string> choose_cloud_car(SetupCloudShared& shared, std::size_t index);

// The click's fetch: a failure goes into cloud_error ("Fetch failed: …") whatever was
// clicked since; a list is kept only while chosen_car still holds `index`.
void cloud_fetch_thread_body(SetupCloudShared& shared, std::string_view car, std::size_t index);

// Runs cloud_fetch_thread_body on a named, detached thread that holds the block.
void start_cloud_fetch(const std::shared_ptr<SetupCloudShared>& shared, std::string car, std::size_t index);

}  // namespace korvane
