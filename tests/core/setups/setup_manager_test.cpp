// The setup manager's passes against injected fetches and a clock that only moves when
// told, the per-click fetch, and stopping the manager's thread.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/clock.h"
#include "games/assetto_corsa/setup_files.h"
#include "setups/setup_manager.h"
#include "support/setup_fixtures.h"
#include "support/temp_folder.h"

namespace korvane {
namespace {

using testing::cloud_setup;
using std::chrono::seconds;

std::vector<ManifestItem> one_car_manifest() { return {{"ks_a", 2, {"Jo"}}}; }

// Fetches that answer what the test says and count what was asked.
struct FakeCloud {
    std::vector<SetupCloudFetches::ManifestResult> manifests;  // answered in turn, the last one kept
    SetupCloudFetches::SetupsResult setups = std::vector<CarSetup>{};
    int manifest_calls = 0;
    std::vector<std::string> setup_calls;
    std::function<void()> during_setup_fetch;
    std::function<void()> during_manifest;

    SetupCloudFetches fetches() {
        SetupCloudFetches f;
        f.manifest = [this](const std::atomic<bool>*) {
            if (during_manifest) during_manifest();
            const std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(manifest_calls), manifests.size() - 1);
            ++manifest_calls;
            return manifests.at(i);
        };
        f.car_setups = [this](std::string_view car, const std::atomic<bool>*) {
            setup_calls.emplace_back(car);
            if (during_setup_fetch) during_setup_fetch();
            return setups;
        };
        return f;
    }
};

std::vector<std::string> names_of(const std::vector<CarSetup>& list) {
    std::vector<std::string> out;
    for (const CarSetup& s : list) out.push_back(s.name);
    return out;
}

// A documents folder with Assetto Corsa's setups folder in it.
struct Documents {
    testing::TempFolder tmp;
    void setup_file(const std::string& car, const std::string& folder, const std::string& name) {
        tmp.write("Assetto Corsa/setups/" + car + "/" + folder + "/" + name + ".ini", "[FUEL]\nVALUE=30\n");
    }
    std::string text() const { return tmp.path().string(); }
};

struct ManagerRig {
    FakeCloud cloud;
    FakeClock clock;
    std::shared_ptr<SetupCloudShared> shared;
    std::unique_ptr<SetupManager> manager;
    Documents docs;

    explicit ManagerRig(const SetupOperations* ops = &games::assetto_corsa_setup_operations()) {
        cloud.manifests = {one_car_manifest()};
        shared = std::make_shared<SetupCloudShared>(cloud.fetches());
        shared->documents_folder_text.set(docs.text());
        manager = std::make_unique<SetupManager>(*shared, ops, clock);
    }
    void drive(std::string car, std::string track) {
        shared->car.set(std::move(car));
        shared->track.set(std::move(track));
    }
};

// An unreachable cloud is said with its reason and the time of the next try, which backs off
// 2, 4, 8 … 60 s; TRY AGAIN asks at once. An empty list counts as a failure.
TEST(SetupManager, AManifestThatFailsIsKeptWithItsReasonAndAskedAgainAfterABackOff) {
    EXPECT_EQ(cloud_retry_delay(1), seconds(2));
    EXPECT_EQ(cloud_retry_delay(5), seconds(32));
    EXPECT_EQ(cloud_retry_delay(6), seconds(60)) << "not 64";
    EXPECT_EQ(cloud_retry_delay(40), seconds(60));

    ManagerRig rig;
    rig.cloud.manifests = {std::unexpected(std::string("Network error: Couldn't connect to server"))};
    rig.manager->first_fetch();
    const std::vector<int> delays{2, 4, 8, 16, 32, 60, 60};
    for (std::size_t n = 1; n <= delays.size(); ++n) {
        const std::optional<ManifestFailure> f = rig.shared->manifest_failure.copy();
        ASSERT_TRUE(f) << "failure " << n;
        EXPECT_EQ(f->error, "Network error: Couldn't connect to server");
        EXPECT_EQ(f->attempts, n);
        EXPECT_EQ(f->retry_at, rig.clock.now() + seconds(delays[n - 1])) << "failure " << n;
        const int calls = rig.cloud.manifest_calls;
        rig.clock.advance(seconds(delays[n - 1]) - std::chrono::milliseconds(1));
        rig.manager->pass();
        EXPECT_EQ(rig.cloud.manifest_calls, calls) << "not before the retry time, failure " << n;
        rig.clock.advance(std::chrono::milliseconds(1));
        rig.manager->pass();
        EXPECT_EQ(rig.cloud.manifest_calls, calls + 1) << "at the retry time, failure " << n;
    }
    EXPECT_TRUE(rig.shared->cloud_error.copy().empty()) << "the cars' own text is left alone";

    // TRY AGAIN, long before the retry time; the list is empty, which is tried again alike.
    rig.cloud.manifests = {std::vector<ManifestItem>{}};
    rig.cloud.manifest_calls = 0;
    rig.shared->retry_manifest = true;
    rig.manager->pass();
    EXPECT_EQ(rig.cloud.manifest_calls, 1);
    EXPECT_FALSE(rig.shared->retry_manifest.load());
    EXPECT_EQ(rig.shared->manifest_failure.copy()->error, "its list of cars is empty");

    rig.cloud.manifests = {one_car_manifest()};
    rig.clock.advance(seconds(60));
    rig.manager->pass();
    EXPECT_EQ(rig.shared->manifest.copy(), one_car_manifest());
    EXPECT_FALSE(rig.shared->manifest_failure.copy()) << "nothing failing is said once it is in";
    for (int i = 0; i < 5; ++i) {
        rig.clock.advance(seconds(60));
        rig.manager->pass();
    }
    EXPECT_EQ(rig.cloud.manifest_calls, 2) << "never fetched again once it holds entries";
    rig.shared->retry_manifest = true;
    rig.manager->pass();
    EXPECT_FALSE(rig.shared->retry_manifest.load()) << "a late TRY AGAIN is taken, not left to cut every wait short";
    EXPECT_EQ(rig.cloud.manifest_calls, 2);
    EXPECT_TRUE(rig.cloud.setup_calls.empty()) << "no car, nothing fetched";
}

TEST(SetupManager, WithoutACarTheFolderIsLookedAtAndTheListStaysAsItWas) {
    ManagerRig rig;
    rig.docs.setup_file("ks_mazda_mx5_cup", "generic", "baseline");
    rig.docs.setup_file("demo_gt3", "monza", "race");
    rig.docs.tmp.write("Assetto Corsa/setups/ks_empty/generic/readme.txt", "not a setup");
    rig.shared->car_setups.set({cloud_setup("kept", "ks_a")});
    rig.cloud.during_manifest = [&] {
        EXPECT_TRUE(rig.shared->setups_folder.copy().looked) << "the disk does not wait for the cloud";
    };
    rig.manager->first_fetch();
    rig.manager->pass();
    rig.clock.advance(seconds(30));
    rig.manager->pass();
    EXPECT_EQ(names_of(rig.shared->car_setups.copy()), std::vector<std::string>{"kept"});
    const SetupsFolderView view = rig.shared->setups_folder.copy();
    EXPECT_TRUE(view.looked);
    EXPECT_EQ(view.folder, rig.docs.tmp.path() / "Assetto Corsa" / "setups");
    EXPECT_EQ(view.cars, (std::vector<std::string>{"demo_gt3", "ks_mazda_mx5_cup"})) << "cars with a setup file";
    EXPECT_TRUE(rig.cloud.setup_calls.empty());
}

// SETUPS ON DISK lists files on disk only: the cloud is not asked and nothing of it is
// mixed in, whatever the list held before.
TEST(SetupManager, ANewCarEmptiesTheListAtOnceThenListsItsFilesOnly) {
    ManagerRig rig;
    rig.docs.setup_file("ks_b", "monza", "track");
    rig.docs.setup_file("ks_b", "generic", "generic");
    rig.docs.setup_file("ks_b", "downloaded", "downloaded");
    rig.shared->car_setups.set({cloud_setup("old car", "ks_a")});
    rig.cloud.setups = std::vector<CarSetup>{cloud_setup("cloud one", "ks_b")};
    rig.drive("ks_b", "monza");
    rig.manager->pass();
    EXPECT_EQ(names_of(rig.shared->car_setups.copy()), (std::vector<std::string>{"track", "generic", "downloaded"}));
    for (const CarSetup& s : rig.shared->car_setups.copy()) {
        EXPECT_FALSE(s.from_cloud) << s.name;
        EXPECT_FALSE(s.path.empty()) << s.name;
    }
    EXPECT_TRUE(rig.cloud.setup_calls.empty());

    rig.shared->car_setups.set({cloud_setup("mine", "ks_b")});
    rig.clock.advance(seconds(10));
    rig.manager->pass();
    EXPECT_EQ(names_of(rig.shared->car_setups.copy()), (std::vector<std::string>{"track", "generic", "downloaded"}));
}

TEST(SetupManager, ANewTrackWithTheSameCarListsItsFolder) {
    ManagerRig rig;
    rig.docs.setup_file("ks_b", "monza", "monza setup");
    rig.docs.setup_file("ks_b", "spa", "spa setup");
    rig.drive("ks_b", "monza");
    rig.manager->pass();
    rig.drive("ks_b", "spa");
    rig.manager->pass();
    EXPECT_EQ(names_of(rig.shared->car_setups.copy()), std::vector<std::string>{"spa setup"});
}

TEST(SetupManager, TheDiskIsListedEveryTenSecondsOrAtOnceWhenAnInstallAsks) {
    ManagerRig rig;
    rig.drive("ks_b", "monza");
    rig.manager->pass();
    rig.docs.setup_file("ks_b", "generic", "copied in");
    rig.clock.advance(seconds(9));
    rig.manager->pass();
    EXPECT_TRUE(rig.shared->car_setups.copy().empty()) << "not yet ten seconds since the refresh began";
    rig.clock.advance(seconds(1));
    rig.manager->pass();
    EXPECT_EQ(names_of(rig.shared->car_setups.copy()), std::vector<std::string>{"copied in"});

    rig.docs.setup_file("ks_b", "downloaded", "installed");
    rig.clock.advance(seconds(1));
    rig.shared->list_again = true;
    rig.manager->pass();
    EXPECT_EQ(names_of(rig.shared->car_setups.copy()), (std::vector<std::string>{"copied in", "installed"}));
    EXPECT_FALSE(rig.shared->list_again.load());
}

TEST(SetupManager, AGameWithoutSetupOperationsListsNothing) {
    ManagerRig rig(nullptr);
    rig.docs.setup_file("ks_b", "generic", "on disk");
    rig.cloud.setups = std::vector<CarSetup>{cloud_setup("cloud one", "ks_b")};
    rig.drive("ks_b", "monza");
    rig.manager->pass();
    EXPECT_TRUE(rig.shared->car_setups.copy().empty());
    EXPECT_TRUE(rig.cloud.setup_calls.empty());
    EXPECT_TRUE(rig.shared->setups_folder.copy().looked);
    EXPECT_FALSE(rig.shared->setups_folder.copy().folder);
}

// The click's fetch: a list for a car no longer chosen is dropped, failures stay.
TEST(CloudFetch, KeepsAListOnlyWhileItsCarIsStillChosenAndEveryFailureText) {
    FakeCloud cloud;
    cloud.manifests = {one_car_manifest()};
    SetupCloudShared shared(cloud.fetches());
    shared.manifest.set({{"ks_a", 1, {}}, {"ks_b", 1, {}}, {"ks_c", 1, {}}});

    cloud.setups = std::vector<CarSetup>{cloud_setup("b's", "ks_b")};
    ASSERT_EQ(choose_cloud_car(shared, 1), "ks_b");
    shared.chosen_car.set(2);  // another car clicked before the answer came
    cloud_fetch_thread_body(shared, "ks_b", 1);
    EXPECT_TRUE(shared.chosen_setups.copy().empty());

    ASSERT_EQ(choose_cloud_car(shared, 2), "ks_c");
    cloud.setups = std::unexpected(std::string("Network error: refused"));
    cloud_fetch_thread_body(shared, "ks_c", 2);
    EXPECT_EQ(shared.cloud_error.copy(), "Fetch failed: Network error: refused");

    cloud.setups = std::vector<CarSetup>{cloud_setup("c's", "ks_c")};
    cloud_fetch_thread_body(shared, "ks_c", 2);
    EXPECT_EQ(names_of(shared.chosen_setups.copy()), std::vector<std::string>{"c's"});
    EXPECT_EQ(shared.cloud_error.copy(), "Fetch failed: Network error: refused") << "a success clears nothing";

    // A failure lands whatever is chosen by then.
    shared.chosen_car.set(0);
    cloud.setups = std::unexpected(std::string("HTTP status 500 Internal Server Error"));
    cloud_fetch_thread_body(shared, "ks_c", 2);
    EXPECT_EQ(shared.cloud_error.copy(), "Fetch failed: HTTP status 500 Internal Server Error");
}

TEST(CloudFetch, AClickPastTheManifestKeepsTheIndexAndStartsNothing) {
    FakeCloud cloud;
    cloud.manifests = {one_car_manifest()};
    SetupCloudShared shared(cloud.fetches());
    shared.manifest.set(one_car_manifest());
    shared.chosen_setups.set({cloud_setup("kept", "ks_a")});
    EXPECT_EQ(choose_cloud_car(shared, 3), std::nullopt);
    EXPECT_EQ(shared.chosen_car.copy(), 3u);
    EXPECT_EQ(shared.chosen_setups.copy().size(), 1u) << "emptied only for a car that is there";
}

// Two quick clicks on real threads: the first car's answer arrives last and is dropped.
TEST(CloudFetch, QuickClicksOnTwoCarsKeepOnlyTheLastCarsList) {
    std::mutex m;
    std::condition_variable cv;
    bool release_first = false;
    SetupCloudFetches f;
    f.car_setups = [&](std::string_view car, const std::atomic<bool>*) -> SetupCloudFetches::SetupsResult {
        if (car == "ks_a") {
            std::unique_lock lock(m);
            cv.wait(lock, [&] { return release_first; });
        }
        return std::vector<CarSetup>{cloud_setup(std::string(car) + " setup", std::string(car))};
    };
    auto shared = std::make_shared<SetupCloudShared>(f);
    shared->manifest.set({{"ks_a", 1, {}}, {"ks_b", 1, {}}});
    start_cloud_fetch(shared, *choose_cloud_car(*shared, 0), 0);
    start_cloud_fetch(shared, *choose_cloud_car(*shared, 1), 1);
    auto wait_until = [&](auto done) {
        for (int i = 0; i < 500 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    wait_until([&] { return !shared->chosen_setups.copy().empty(); });
    {
        std::lock_guard lock(m);
        release_first = true;
    }
    cv.notify_all();
    wait_until([&] { return shared->busy.load() == 0; });
    EXPECT_EQ(shared->busy.load(), 0);
    EXPECT_EQ(names_of(shared->chosen_setups.copy()), std::vector<std::string>{"ks_b setup"});
}

// The thread: a stop while it waits ends it at once; a stop during a request cancels it.
TEST(SetupManagerThread, AStopWhileItWaitsReturnsWithinFiftyMilliseconds) {
    std::atomic<int> passes{0};
    SetupCloudFetches f;
    f.manifest = [&](const std::atomic<bool>*) -> SetupCloudFetches::ManifestResult {
        ++passes;
        return std::unexpected(std::string("Network error: refused"));
    };
    auto shared = std::make_shared<SetupCloudShared>(f);
    start_setup_manager(shared, nullptr, steady_clock());
    for (int i = 0; i < 400 && passes.load() < 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GE(passes.load(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // inside a 500 ms wait
    const auto before = std::chrono::steady_clock::now();
    stop_setup_manager(*shared);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(50));
    EXPECT_FALSE(shared->manager_thread);
    stop_setup_manager(*shared);  // again: nothing to wait for
}

TEST(SetupManagerThread, AStopDuringTheFirstFetchCancelsItAndNoPassFollows) {
    std::atomic<bool> asked{false};
    std::atomic<bool> saw_cancel{false};
    std::atomic<int> setup_fetches{0};
    SetupCloudFetches f;
    f.manifest = [&](const std::atomic<bool>* cancel) -> SetupCloudFetches::ManifestResult {
        asked = true;
        while (!cancel->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        saw_cancel = true;
        return std::unexpected(std::string("Network error: cancelled"));
    };
    f.car_setups = [&](std::string_view, const std::atomic<bool>*) -> SetupCloudFetches::SetupsResult {
        ++setup_fetches;
        return std::vector<CarSetup>{};
    };
    auto shared = std::make_shared<SetupCloudShared>(f);
    shared->car.set("ks_a");
    start_setup_manager(shared, nullptr, steady_clock());
    for (int i = 0; i < 400 && !asked; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    stop_setup_manager(*shared);
    EXPECT_TRUE(saw_cancel);
    EXPECT_EQ(setup_fetches.load(), 0) << "no pass after a stop seen at the first check";
}

TEST(SetupManagerThread, AManagerStoppedBeforeItsFirstFetchAsksNothing) {
    std::atomic<int> asked{0};
    SetupCloudFetches f;
    f.manifest = [&](const std::atomic<bool>*) -> SetupCloudFetches::ManifestResult {
        ++asked;
        return std::vector<ManifestItem>{};
    };
    auto shared = std::make_shared<SetupCloudShared>(f);
    shared->stop = true;
    start_setup_manager(shared, nullptr, steady_clock());
    stop_setup_manager(*shared);
    EXPECT_EQ(asked.load(), 0);
}

}  // namespace
}  // namespace korvane
