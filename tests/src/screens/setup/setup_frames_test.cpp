// The SETUP screen in headless frames: both tabs with and without a reading, a game that
// keeps no setups, the hand-over of the live car, a user screen standing in, and clicks on
// a cloud car and on INSTALL against a loopback cloud.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "live/live_state.h"
#include "screens/live_frame.h"
#include "screens/setup/setup_cloud_fetches.h"
#include "screens/setup/setup_screen.h"
#include "support/http_server.h"
#include "support/setup_fixtures.h"
#include "support/temp_folder.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/testing/headless.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using testing::cloud_setup;
using ui::testing::HeadlessUi;

struct HookGuard {
    ~HookGuard() { set_user_subtab_hook({}); }
};

// A manager that never gets past its first fetch (it waits for the stop): only the
// screen writes the block.
SetupCloudFetches idle_cloud() {
    SetupCloudFetches f;
    f.manifest = [](const std::atomic<bool>* cancel) -> SetupCloudFetches::ManifestResult {
        while (cancel != nullptr && !cancel->load()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return std::unexpected(std::string("Network error: cancelled"));
    };
    return f;
}

// A cloud of one car answered at once.
SetupCloudFetches quick_cloud(SetupCloudFetches::SetupsResult setups) {
    SetupCloudFetches f;
    f.manifest = [](const std::atomic<bool>*) -> SetupCloudFetches::ManifestResult {
        return std::vector<ManifestItem>{{"ks_a", 2, {"Jo"}}};
    };
    f.car_setups = [setups](std::string_view, const std::atomic<bool>*) { return setups; };
    return f;
}

void drive(LiveState& live, std::string car, std::string track, bool keeps_setups = true) {
    std::lock_guard lock(live.mutex);
    Reading r;
    r.fixed.car_model = std::move(car);
    r.fixed.track = std::move(track);
    r.capabilities.setups = keeps_setups;
    live.newest = r;
}

struct Rig {
    HeadlessUi ui;
    LiveState live;
    testing::TempFolder docs;
    std::unique_ptr<SetupScreen> screen;

    explicit Rig(SetupCloudFetches fetches, std::string game = "assetto_corsa") {
        screen = std::make_unique<SetupScreen>(std::move(game), std::move(fetches));
        screen->shared().documents_folder_text.set(docs.path().string());
    }
    void frame() {
        ui.frame([&] { screen->ui(live); });
    }
    bool shows(std::string_view text) const { return ui.find_text(text) != nullptr; }
    // Frames until the text shows (the threads' results arrive in their own time).
    bool frames_until_shown(std::string_view text) {
        for (int i = 0; i < 400; ++i) {
            frame();
            if (shows(text)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    void click(std::string_view caption) {
        const auto at = ui::find_control(caption);
        ASSERT_TRUE(at) << "no control " << caption;
        ui.click(at->centre(), [&] { screen->ui(live); });
        frame();
    }
};

TEST(SetupFrames, WithoutAReadingBothTabsSayWhatTheyWaitFor) {
    Rig rig(idle_cloud());
    EXPECT_FALSE(rig.screen->manager_started()) << "built, not started";
    rig.frame();
    EXPECT_TRUE(rig.screen->manager_started());
    EXPECT_TRUE(rig.shows("ON DISK") && rig.shows("SETUP CLOUD"));
    EXPECT_TRUE(rig.shows("SETUPS ON DISK") && rig.shows("DETAILS"));
    EXPECT_TRUE(rig.shows("no car yet — start a session"));
    EXPECT_TRUE(rig.shows("choose a setup to see what it holds"));

    rig.screen->set_tab(2);
    EXPECT_EQ(rig.screen->choices().tab, 0u);
    rig.screen->set_tab(1);
    rig.frame();
    EXPECT_TRUE(rig.shows("CARS") && rig.shows("INSTALL"));
    EXPECT_TRUE(rig.shows("reaching the setup cloud…"));
    EXPECT_TRUE(rig.shows("nothing to choose from yet"));
    EXPECT_TRUE(rig.shows("choose a setup to see what installing it would do"));
    EXPECT_TRUE(rig.screen->shared().car.copy().empty()) << "no car handed over";
}

TEST(SetupFrames, WithNoGameRunningTheCarsWhoseSetupsAreOnDiskAreNamed) {
    Rig rig(quick_cloud(std::vector<CarSetup>{}));
    testing::write_file(rig.docs.path() / "Assetto Corsa/setups/ks_mazda_mx5_cup/generic/base.ini", "[FUEL]\nVALUE=30\n");
    testing::write_file(rig.docs.path() / "Assetto Corsa/setups/demo_gt3/monza/race.ini", "[FUEL]\nVALUE=30\n");
    EXPECT_TRUE(rig.frames_until_shown("no car yet — setups of demo_gt3 and ks_mazda_mx5_cup are on disk, and show "
                                       "here once a session in one of them starts"));
}

TEST(SetupFrames, AGameThatKeepsNoSetupsSaysSoInOnePanel) {
    struct Case {
        std::string game;
        std::optional<bool> reading_keeps;
        std::optional<std::string> sentence_start;  // none: the tabs' panels
    };
    const Case cases[] = {
        {"assetto_corsa_competizione", std::nullopt, "Assetto Corsa Competizione does not publish"},
        {"assetto_corsa_competizione", true, std::nullopt},
        {"assetto_corsa", false, "Assetto Corsa does not publish"},
        {"rfactor2", std::nullopt, std::nullopt},
        {"no such game", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        Rig rig(idle_cloud(), c.game);
        if (c.reading_keeps) drive(rig.live, "ks_a", "monza", *c.reading_keeps);
        rig.frame();
        EXPECT_TRUE(rig.shows("ON DISK")) << c.game << ": the sub-tab bar always";
        EXPECT_EQ(rig.shows("SETUPS"), c.sentence_start.has_value()) << c.game;
        EXPECT_EQ(rig.shows("SETUPS ON DISK"), !c.sentence_start) << c.game;
        if (c.sentence_start) {
            bool found = false;
            for (const ui::DrawRecord* t : rig.ui.texts()) found = found || t->text.starts_with(*c.sentence_start);
            EXPECT_TRUE(found) << c.game;
            EXPECT_TRUE(rig.screen->shared().car.copy().empty()) << c.game << ": nothing handed over";
        }
    }
}

TEST(SetupFrames, TheLiveCarAndTrackAreHandedOverWhenEitherChanges) {
    Rig rig(idle_cloud());
    SetupCloudShared& shared = rig.screen->shared();
    drive(rig.live, "ks_a", "monza");
    rig.frame();
    EXPECT_EQ(shared.car.copy(), "ks_a");
    EXPECT_EQ(shared.track.copy(), "monza");
    EXPECT_TRUE(rig.shows("ks_a"));

    rig.screen->choices().chosen_disk_setup = 1;
    rig.frame();
    EXPECT_EQ(rig.screen->choices().chosen_disk_setup, 1u) << "the same car and track: nothing happens";

    drive(rig.live, "ks_b", "monza");
    rig.frame();
    EXPECT_EQ(shared.car.copy(), "ks_b");
    EXPECT_FALSE(rig.screen->choices().chosen_disk_setup);

    drive(rig.live, "ks_b", "spa");
    rig.frame();
    EXPECT_EQ(shared.track.copy(), "spa") << "the new track's folder is listed";

    // The session ends: nothing is handed over, the last car is kept.
    drive(rig.live, "", "");
    rig.frame();
    EXPECT_EQ(shared.car.copy(), "ks_b");
    EXPECT_EQ(rig.screen->choices().last_car, "ks_b");
    EXPECT_TRUE(rig.shows("no car yet — start a session"));
}

TEST(SetupFrames, AUserScreenStandingInLeavesOnlyTheSubTabBarAndHandsNothingOver) {
    HookGuard guard;
    set_user_subtab_hook([](LiveState&, std::string_view screen, std::string_view tab) {
        return screen == "SETUP" && tab == "ON DISK";
    });
    Rig rig(idle_cloud());
    drive(rig.live, "ks_a", "monza");
    rig.frame();
    EXPECT_TRUE(rig.shows("ON DISK"));
    EXPECT_FALSE(rig.shows("SETUPS ON DISK"));
    EXPECT_TRUE(rig.screen->shared().car.copy().empty());
    rig.screen->set_tab(1);
    rig.frame();
    EXPECT_TRUE(rig.shows("CARS"));
    EXPECT_EQ(rig.screen->shared().car.copy(), "ks_a");
}

TEST(SetupFrames, OnDiskListsTheCarsFilesOnlyAndAClickShowsTheDetails) {
    Rig rig(quick_cloud(std::vector<CarSetup>{cloud_setup("from the cloud", "ks_a")}));
    testing::write_file(rig.docs.path() / "Assetto Corsa/setups/ks_a/generic/quali.ini",
                        "[FUEL]\nVALUE=30\n[FRONT_BIAS]\nVALUE=58\n");
    drive(rig.live, "ks_a", "monza");
    ASSERT_TRUE(rig.frames_until_shown("quali"));
    for (int i = 0; i < 20; ++i) rig.frame();
    EXPECT_FALSE(rig.shows("from the cloud")) << "the cloud's setups are not files on disk";
    EXPECT_TRUE(rig.shows("choose a setup to see what it holds"));
    rig.click("quali");
    EXPECT_EQ(rig.screen->choices().chosen_disk_setup, 0u);
    EXPECT_TRUE(rig.shows("NAME") && rig.shows("Generic") && rig.shows("30 L") && rig.shows("58 %"));
    EXPECT_TRUE(rig.shows("FILE") && rig.shows("quali.ini"));
    EXPECT_TRUE(rig.shows("AUTHOR") && rig.shows("Local"));
    EXPECT_FALSE(rig.shows("CREDITS") || rig.shows("NOTES"));

    rig.screen->choices().chosen_disk_setup = 5;
    rig.frame();
    EXPECT_TRUE(rig.shows("choose a setup to see what it holds"));
}

TEST(SetupFrames, AGameWithoutSetupOperationsSaysBeforeThePressThatNothingCanBeInstalled) {
    Rig rig(quick_cloud(std::vector<CarSetup>{cloud_setup("from the cloud", "ks_a")}), "assetto_corsa_competizione");
    testing::write_file(rig.docs.path() / "Assetto Corsa/setups/ks_a/generic/quali.ini", "[FUEL]\nVALUE=30\n");
    drive(rig.live, "ks_a", "monza", true);
    ASSERT_TRUE(rig.frames_until_shown("none found for this car"));
    EXPECT_FALSE(rig.shows("quali")) << "no disk listing without setup operations";

    rig.screen->set_tab(1);
    ASSERT_TRUE(rig.frames_until_shown("ks_a  (2)"));
    rig.click("ks_a  (2)");
    ASSERT_TRUE(rig.frames_until_shown("from the cloud"));
    rig.click("from the cloud");
    const ui::DrawRecord* line = rig.ui.find_text("Err: this game keeps no setups this program can write");
    ASSERT_NE(line, nullptr) << "said before the press";
    EXPECT_EQ(line->colour, ui::look_alarm());
    EXPECT_FALSE(rig.shows("writes \"Jo_from_the_cloud.ini\" into ks_a"));
    rig.click("INSTALL");
    EXPECT_FALSE(rig.screen->choices().install_result) << "the button is off";
}

TEST(SetupFrames, AFailedCarFetchShowsItsTextInTheSetupsPanel) {
    Rig rig(quick_cloud(std::unexpected(std::string("HTTP status 404 Not Found"))));
    rig.screen->set_tab(1);
    ASSERT_TRUE(rig.frames_until_shown("ks_a  (2)"));
    rig.click("ks_a  (2)");
    EXPECT_TRUE(rig.frames_until_shown("Fetch failed: HTTP status 404 Not Found"));
}

constexpr std::string_view k_manifest = R"([{"id":"ks_a","count":2,"authors":["Jo"]}])";
constexpr std::string_view k_car_file =
    R"([{"name":"Race / Wet","source":"Cloud","author":"Jo","fuel":30,"brake_bias":58},)"
    R"({"name":"quali","source":"Cloud","fuel":12}])";

TEST(SetupFrames, ClickingACarAndInstallingAgainstALoopbackCloud) {
    testing::ScriptedHttpServer server;
    server.reply({testing::send(testing::http_answer(200, "OK", k_manifest))});
    Rig rig(setup_cloud_fetches(server.base()));
    rig.screen->set_tab(1);
    ASSERT_TRUE(rig.frames_until_shown("ks_a  (2)"));
    EXPECT_TRUE(rig.shows("choose a car on the left"));

    server.reply({testing::send(testing::http_answer(200, "OK", k_car_file))});
    rig.click("ks_a  (2)");
    ASSERT_TRUE(rig.frames_until_shown("Race / Wet"));
    EXPECT_TRUE(rig.shows("quali"));
    EXPECT_TRUE(server.requests().back().starts_with("GET /ks_a.json "));

    rig.click("Race / Wet");
    const fs::path folder = rig.docs.path() / "Assetto Corsa/setups/ks_a/downloaded";
    ASSERT_TRUE(rig.frames_until_shown("writes \"Jo_Race__Wet.ini\" into " + folder.string()));
    rig.click("INSTALL");
    const ui::DrawRecord* line = rig.ui.find_text("installed into ks_a as Jo_Race__Wet.ini");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->colour, ui::look_good());
    EXPECT_TRUE(fs::is_regular_file(folder / "Jo_Race__Wet.ini"));
    EXPECT_EQ(rig.screen->shared().cloud_error.copy(), "✅ SAVED to ks_a!");

    // Another car clicked: the choice and the result line go at once.
    rig.click("ks_a  (2)");
    EXPECT_FALSE(rig.screen->choices().chosen_cloud_setup);
    EXPECT_FALSE(rig.screen->choices().install_result);
}

// The MX-5's setup while the GT3 is driven: the preview names the MX-5's folder, INSTALL
// writes exactly there, and the new file lists when the MX-5 is driven, under its title.
TEST(SetupFrames, ThePreviewsFolderIsTheFolderWrittenForASetupOfAnotherCar) {
    testing::ScriptedHttpServer server;
    server.reply({testing::send(testing::http_answer(200, "OK", R"([{"id":"ks_mazda_mx5_cup","count":1,"authors":["Cleo"]}])"))});
    Rig rig(setup_cloud_fetches(server.base()));
    drive(rig.live, "demo_gt3", "monza");
    rig.screen->set_tab(1);
    ASSERT_TRUE(rig.frames_until_shown("ks_mazda_mx5_cup  (1)"));
    server.reply({testing::send(testing::http_answer(
        200, "OK", R"([{"name":"Cup baseline","source":"Cloud","author":"Cleo","credits":"thanks, Ana","fuel":45}])"))});
    rig.click("ks_mazda_mx5_cup  (1)");
    ASSERT_TRUE(rig.frames_until_shown("Cup baseline"));
    rig.click("Cup baseline");
    const fs::path folder = rig.docs.path() / "Assetto Corsa/setups/ks_mazda_mx5_cup/downloaded";
    const std::string preview = "writes \"Cleo_Cup_baseline.ini\" into " + folder.string();
    ASSERT_TRUE(rig.frames_until_shown(preview));
    EXPECT_TRUE(rig.shows("this setup is for ks_mazda_mx5_cup, not demo_gt3 being driven: it lists among "
                          "ks_mazda_mx5_cup's setups"));
    rig.click("INSTALL");
    ASSERT_TRUE(rig.screen->choices().install_result);
    EXPECT_TRUE(rig.screen->choices().install_result->succeeded) << rig.screen->choices().install_result->text;
    EXPECT_TRUE(fs::is_regular_file(folder / "Cleo_Cup_baseline.ini"));
    EXPECT_FALSE(fs::exists(rig.docs.path() / "Assetto Corsa/setups/demo_gt3"));

    drive(rig.live, "ks_mazda_mx5_cup", "monza");
    rig.screen->set_tab(0);
    ASSERT_TRUE(rig.frames_until_shown("Cup baseline")) << "listed under its title";
    rig.click("Cup baseline");
    EXPECT_TRUE(rig.shows("Cleo") && rig.shows("thanks, Ana") && rig.shows("Downloaded"));
}

// A re-install over a file the user edited asks first; KEEP BOTH writes beside it.
TEST(SetupFrames, AReinstallOverAnEditedFileAsksAndKeepsBoth) {
    Rig rig(quick_cloud(std::vector<CarSetup>{cloud_setup("Race", "ks_a")}));
    rig.screen->set_tab(1);
    ASSERT_TRUE(rig.frames_until_shown("ks_a  (2)"));
    rig.click("ks_a  (2)");
    ASSERT_TRUE(rig.frames_until_shown("Race"));
    rig.click("Race");
    ASSERT_TRUE(rig.frames_until_shown("INSTALL"));
    rig.click("INSTALL");
    const fs::path folder = rig.docs.path() / "Assetto Corsa/setups/ks_a/downloaded";
    ASSERT_TRUE(fs::is_regular_file(folder / "Jo_Race.ini"));
    testing::write_file(folder / "Jo_Race.ini", "[FUEL]\nVALUE=52\n");

    rig.click("INSTALL");
    const ui::DrawRecord* asked = rig.ui.find_text("Jo_Race.ini is already in " + folder.string() +
                                                  " and differs from this setup (edited since it was installed?): "
                                                  "nothing written yet — replace it, or keep both?");
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->colour, ui::look_warning());
    EXPECT_EQ(testing::read_file(folder / "Jo_Race.ini"), "[FUEL]\nVALUE=52\n");
    rig.click("KEEP BOTH");
    EXPECT_TRUE(rig.shows("installed into ks_a as Jo_Race-2.ini"));
    EXPECT_EQ(testing::read_file(folder / "Jo_Race.ini"), "[FUEL]\nVALUE=52\n");
    EXPECT_TRUE(fs::is_regular_file(folder / "Jo_Race-2.ini"));
    EXPECT_FALSE(rig.shows("KEEP BOTH"));
}

// A closed port: CARS says the cloud cannot be had, why, and when it tries again, well
// within one request's time-outs; TRY AGAIN asks again at once.
TEST(SetupFrames, AnUnreachableCloudIsSaidWithItsReasonAndTriedAgain) {
    const std::string base = "http://127.0.0.1:" + std::to_string(testing::closed_loopback_port());
    std::atomic<int> asked{0};
    SetupCloudFetches real = setup_cloud_fetches(base);
    SetupCloudFetches counted = real;
    counted.manifest = [&asked, real](const std::atomic<bool>* cancel) {
        ++asked;
        return real.manifest(cancel);
    };
    Rig rig(counted);
    rig.screen->set_tab(1);
    const auto before = std::chrono::steady_clock::now();
    ASSERT_TRUE(rig.frames_until_shown("TRY AGAIN"));
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10)) << "within the request's time-outs";
    const ui::DrawRecord* why = nullptr;
    for (const ui::DrawRecord* t : rig.ui.texts())
        if (t->text.starts_with("the setup cloud's list of cars could not be fetched — Network error: ")) why = t;
    ASSERT_NE(why, nullptr);
    EXPECT_EQ(why->colour, ui::look_alarm());
    bool timed = false;
    for (const ui::DrawRecord* t : rig.ui.texts()) timed = timed || t->text.starts_with("trying again in ");
    EXPECT_TRUE(timed);
    const int first = asked.load();
    rig.click("TRY AGAIN");
    const auto attempts = [&] { return rig.screen->shared().manifest_failure.copy()->attempts; };
    for (int i = 0; i < 200 && attempts() < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(asked.load(), first) << "asked again at once, long before the back-off";
    EXPECT_GE(attempts(), 2u);
}

TEST(SetupFrames, DroppingTheScreenWhileARequestStallsReturnsWithinASecond) {
    testing::ScriptedHttpServer server;
    server.reply({testing::pause(std::chrono::seconds(20))});
    auto rig = std::make_unique<Rig>(setup_cloud_fetches(server.base()));
    rig->frame();
    for (int i = 0; i < 400 && server.requests().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_FALSE(server.requests().empty());
    const auto before = std::chrono::steady_clock::now();
    rig->screen.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
}

}  // namespace
}  // namespace korvane
