// Both SETUP tabs in a real window on the demo, with a loopback setup cloud and a Documents
// folder holding a few of the demo car's setups, rendered by OpenGL and saved under the build
// folder (screenshots/setup_*.png) so they can be looked at.

#include <gtest/gtest.h>

#include <imgui.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "config/app_config.h"
#include "live/demo_circuit.h"
#include "live/demo_source.h"
#include "live/live_state.h"
#include "live/loop_state.h"
#include "live/session_tick.h"
#include "screens/setup/setup_cloud_fetches.h"
#include "screens/setup/setup_screen.h"
#include "setups/setup_manager.h"
#include "support/http_server.h"
#include "support/screen_shots.h"
#include "support/temp_folder.h"
#include "ui/testing/gl_window.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

void drive_a_little(LiveState& live) {
    DemoSource demo(build_demo_circuit(), 16);
    LoopState loop = make_loop_state(default_config(), true, nullptr, nullptr);
    for (int i = 0; i < 300; ++i) run_session_tick(loop, live, demo.next());
}

template <class F>
bool wait_for(F done) {
    for (int i = 0; i < 400 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return done();
}

void write_setup(const fs::path& docs, const std::string& folder, const std::string& name, int fuel, int bias) {
    testing::write_file(docs / "Assetto Corsa/setups/demo_gt3" / folder / (name + ".ini"),
                        "[FUEL]\nVALUE=" + std::to_string(fuel) + "\n[FRONT_BIAS]\nVALUE=" + std::to_string(bias) +
                            "\n[PRESSURE_LF]\nVALUE=26\n[PRESSURE_RF]\nVALUE=26\n[PRESSURE_LR]\nVALUE=25\n"
                            "[PRESSURE_RR]\nVALUE=25\n[ENGINE_LIMITER]\nVALUE=100\n");
}

constexpr std::string_view k_manifest =
    R"([{"id":"demo_gt3","count":3,"authors":["Jo","Kim"]},{"id":"ks_ferrari_488_gt3","count":12,"authors":["Jo"]},)"
    R"({"id":"ks_porsche_911_gt3_r_2016","count":5,"authors":["Kim"]}])";
constexpr std::string_view k_demo_car =
    R"([{"name":"Race / Wet","source":"Cloud","author":"Jo","credits":"after a wet weekend","fuel":62,)"
    R"("brake_bias":57,"engine_limiter":100,"pressure_lf":24,"pressure_rf":24,"pressure_lr":23,"pressure_rr":23,)"
    R"("notes":"softer rear bar, more wing"},)"
    R"({"name":"Quali low fuel","source":"Cloud","author":"Kim","fuel":12,"brake_bias":59},)"
    R"({"name":"Endurance","source":"Cloud","fuel":110,"brake_bias":58}])";

TEST(SetupWindow, BothTabsOnTheDemoWithALoopbackCloud) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (the setup_window test runs it under Xvfb)";
    LiveState live;
    drive_a_little(live);
    ASSERT_TRUE(live.newest);
    ASSERT_TRUE(live.newest->capabilities.setups);

    testing::TempFolder docs;
    write_setup(docs.path(), "demo_circuit", "demo circuit race", 58, 58);
    write_setup(docs.path(), "generic", "baseline", 40, 60);
    write_setup(docs.path(), "generic", "quali", 12, 59);

    testing::ScriptedHttpServer server;
    server.reply({testing::send(testing::http_answer(200, "OK", k_manifest))});
    SetupScreen screen("assetto_corsa", setup_cloud_fetches(server.base()));
    SetupCloudShared& shared = screen.shared();
    shared.documents_folder_text.set(docs.path().string());

    ui::testing::GlWindow window(1400, 900, "Korvane setup");
    ASSERT_TRUE(window.ok());
    // The server answers every request alike: the manifest first, with no car driven yet.
    LiveState before_the_session;
    testing::shoot_screen(window, [&] { screen.ui(before_the_session); }, "setup_no_car.png", 2);
    ASSERT_TRUE(wait_for([&] { return !shared.manifest.copy().empty(); }));
    server.reply({testing::send(testing::http_answer(200, "OK", k_demo_car))});
    // The car and track as the screen hands them over at its next frame.
    shared.car.set(live.newest->fixed.car_model);
    shared.track.set(live.newest->fixed.track);
    ASSERT_TRUE(wait_for([&] { return shared.car_setups.copy().size() == 6; }));
    // One frame hands the live car over (a new car clears the choice), then a setup is chosen.
    testing::shoot_screen(window, [&] { screen.ui(live); }, "setup_on_disk.png", 1);
    screen.choices().chosen_disk_setup = 1;
    testing::shoot_screen(window, [&] { screen.ui(live); }, "setup_on_disk.png");

    screen.set_tab(1);
    start_cloud_fetch(screen.shared_ptr(), *choose_cloud_car(shared, 0), 0);
    ASSERT_TRUE(wait_for([&] { return shared.chosen_setups.copy().size() == 3; }));
    screen.choices().chosen_cloud_setup = 0;
    testing::shoot_screen(window, [&] { screen.ui(live); }, "setup_cloud.png");
    // INSTALL pressed: the file is in the demo car's downloaded folder and the line says so.
    screen.choices().install_result =
        install_cloud_setup(shared, shared.chosen_setups.copy()[0], "demo_gt3", screen.game().setups);
    ASSERT_TRUE(screen.choices().install_result->succeeded) << screen.choices().install_result->text;
    EXPECT_TRUE(fs::is_regular_file(docs.path() / "Assetto Corsa/setups/demo_gt3/downloaded/Jo_Race__Wet.ini"));
    testing::shoot_screen(window, [&] { screen.ui(live); }, "setup_installed.png");
    for (const char* name : {"setup_no_car.png", "setup_on_disk.png", "setup_cloud.png", "setup_installed.png"}) {
        EXPECT_TRUE(fs::exists(fs::path(KORVANE_BINARY_DIR) / "screenshots" / name)) << name;
    }
}

}  // namespace
}  // namespace korvane
