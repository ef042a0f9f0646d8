#include "setups/setup_manager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/thread_name.h"
#include "platform/workers.h"

namespace korvane {
namespace {

constexpr std::chrono::milliseconds k_manager_wait{500};

// Counts a fetch or listing as running while it lasts.
class BusyScope {
public:
    explicit BusyScope(SetupCloudShared& shared) : shared_(shared) { ++shared_.busy; }
    ~BusyScope() { --shared_.busy; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    SetupCloudShared& shared_;
};

[[noreturn]] void spawn_failed() {
    std::fputs("failed to spawn thread\n", stderr);
    std::abort();
}

// Answers false when stop was raised during the wait; TRY AGAIN and an install end it early.
bool wait_or_stop(SetupCloudShared& shared) {
    std::unique_lock lock(shared.stop_mutex);
    shared.stop_wake.wait_for(lock, k_manager_wait, [&] {
        return shared.stop.load() || shared.retry_manifest.load() || shared.list_again.load();
    });
    return !shared.stop.load();
}

}  // namespace

std::chrono::seconds cloud_retry_delay(std::uint32_t failures) {
    const std::uint32_t n = std::min<std::uint32_t>(failures, 6);
    return std::chrono::seconds(std::min<std::int64_t>(std::int64_t{1} << n, 60));
}

SetupManager::SetupManager(SetupCloudShared& shared, const SetupOperations* ops, const Clock& clock)
    : shared_(shared), ops_(ops), clock_(clock) {}

void SetupManager::fetch_manifest() {
    if (!shared_.fetches.manifest) return;
    BusyScope busy(shared_);
    auto list = shared_.fetches.manifest(&shared_.stop);
    if (list && !list->empty()) {
        shared_.manifest.set(std::move(*list));
        shared_.manifest_failure.set(std::nullopt);
        return;
    }
    // Said on the CARS list with the time of the next try; an empty list is tried again
    // like a failed one.
    std::string why = list ? std::string("its list of cars is empty") : std::move(list.error());
    const std::optional<ManifestFailure> before = shared_.manifest_failure.copy();
    const std::uint32_t attempts = before ? before->attempts + 1 : 1;
    shared_.manifest_failure.set(ManifestFailure{std::move(why), clock_.now() + cloud_retry_delay(attempts), attempts});
}

bool SetupManager::manifest_due(bool asked) {
    if (asked) return true;
    const std::optional<ManifestFailure> failure = shared_.manifest_failure.copy();
    return !failure || clock_.now() >= failure->retry_at;
}

// The disk first: what is on it does not wait for a cloud that is slow to answer.
void SetupManager::first_fetch() {
    list_if_due();
    fetch_manifest();
}

void SetupManager::pass() {
    // Taken every pass, so a press that lands after the manifest came cannot keep the wait short.
    const bool asked = shared_.retry_manifest.exchange(false);
    if (shared_.manifest.with([](const auto& m) { return m.empty(); }) && manifest_due(asked)) fetch_manifest();
    list_if_due();
}

void SetupManager::list_if_due() {
    const std::string car = shared_.car.copy();
    const std::string track = shared_.track.copy();
    const bool asked = shared_.list_again.exchange(false);
    if (!car.empty() && (car != last_car_ || track != last_track_)) {
        last_car_ = car;
        last_track_ = track;
        shared_.car_setups.set({});
        refresh(car, track);
        return;
    }
    if (asked || !last_refresh_ || clock_.now() - *last_refresh_ >= k_setup_refresh_interval) refresh(car, track);
}

// The setups folder and its cars, then (with a car) the car's files. Nothing of the cloud is
// mixed in: the list is of files on disk.
void SetupManager::refresh(const std::string& car, const std::string& track) {
    BusyScope busy(shared_);
    last_refresh_ = clock_.now();
    const std::string documents = shared_.documents_folder_text.copy();
    const std::optional<std::string_view> given =
        documents.empty() ? std::nullopt : std::optional<std::string_view>(documents);
    SetupsFolderView view;
    view.looked = true;
    if (ops_ != nullptr && ops_->setups_folder != nullptr) view.folder = ops_->setups_folder(given);
    if (view.folder && ops_->cars_with_setups != nullptr) view.cars = ops_->cars_with_setups(*view.folder);
    shared_.setups_folder.set(std::move(view));
    // While no car is driven the list keeps what it held.
    if (car.empty()) return;
    std::vector<CarSetup> list;
    if (ops_ != nullptr && ops_->list_setups != nullptr) list = ops_->list_setups(car, track, given);
    shared_.car_setups.set(std::move(list));
}

void setup_manager_thread_body(SetupCloudShared& shared, const SetupOperations* ops, const Clock& clock) {
    SetupManager manager(shared, ops, clock);
    // Whatever one step throws, the manager goes on to its next wait: only stop ends it.
    auto guarded = [](auto&& step) {
        try {
            step();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "setup manager: %s\n", e.what());
        } catch (...) {
            std::fputs("setup manager: unknown failure\n", stderr);
        }
    };
    // A screen dropped as soon as it was opened asks nothing of the network.
    if (shared.stop) return;
    guarded([&] { manager.first_fetch(); });
    if (shared.stop) return;
    for (;;) {
        guarded([&] { manager.pass(); });
        if (!wait_or_stop(shared)) return;
    }
}

void start_setup_manager(const std::shared_ptr<SetupCloudShared>& shared, const SetupOperations* ops,
                         const Clock& clock) {
    std::lock_guard lock(shared->manager_mutex);
    if (shared->manager_thread) return;
    try {
        shared->manager_thread.emplace([shared, ops, &clock] {
            platform::set_current_thread_name("setup-manager");
            setup_manager_thread_body(*shared, ops, clock);
        });
    } catch (const std::system_error&) {
        spawn_failed();
    }
}

void stop_setup_manager(SetupCloudShared& shared) {
    {
        std::lock_guard lock(shared.stop_mutex);
        shared.stop = true;
    }
    shared.stop_wake.notify_all();
    std::optional<std::thread> thread;
    {
        std::lock_guard lock(shared.manager_mutex);
        thread.swap(shared.manager_thread);
    }
    if (thread && thread->joinable()) thread->join();
}

std::optional<std::string> choose_cloud_car(SetupCloudShared& shared, std::size_t index) {
    shared.chosen_car.set(index);
    const std::size_t chosen = shared.chosen_car.copy();
    std::optional<std::string> id = shared.manifest.with([&](const std::vector<ManifestItem>& m) {
        return chosen < m.size() ? std::optional<std::string>(m[chosen].id) : std::nullopt;
    });
    if (id) shared.chosen_setups.set({});
    return id;
}

void cloud_fetch_thread_body(SetupCloudShared& shared, std::string_view car, std::size_t index) {
    if (!shared.fetches.car_setups) return;
    auto fetched = shared.fetches.car_setups(car, nullptr);
    if (!fetched) {
        shared.cloud_error.set("Fetch failed: " + fetched.error());
        return;
    }
    if (shared.chosen_car.copy() == index) shared.chosen_setups.set(std::move(*fetched));
}

void start_cloud_fetch(const std::shared_ptr<SetupCloudShared>& shared, std::string car, std::size_t index) {
    // Counted from the click, so the window keeps drawing until the list is in.
    ++shared->busy;
    const bool started = start_detached("setup-fetch", [shared, car = std::move(car), index] {
        try {
            cloud_fetch_thread_body(*shared, car, index);
        } catch (const std::exception& e) {
            shared->cloud_error.set(std::string("Fetch failed: ") + e.what());
        } catch (...) {
            shared->cloud_error.set("Fetch failed: unknown failure");
        }
        --shared->busy;
    });
    if (!started) spawn_failed();
}

}  // namespace korvane
