// Both SETUP tabs in a real window on the demo, with a loopback setup cloud and a Documents
// folder holding a few setups, rendered by OpenGL at two window sizes and saved under the
// build folder (screenshots/setup_*.png) so they can be looked at: no car yet, the car's
// files, an unreachable cloud, a car the cloud has no file for (404), a setup of another car
// previewed and installed, and a re-install over an edited file.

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
    for (int i = 0; i < 1000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return done();
}

void write_setup(const fs::path& docs, const std::string& car, const std::string& folder, const std::string& name,
                 int fuel, int bias) {
    testing::write_file(docs / "Assetto Corsa/setups" / car / folder / (name + ".ini"),
                        "[FUEL]\nVALUE=" + std::to_string(fuel) + "\n[FRONT_BIAS]\nVALUE=" + std::to_string(bias) +
                            "\n[PRESSURE_LF]\nVALUE=26\n[PRESSURE_RF]\nVALUE=26\n[PRESSURE_LR]\nVALUE=25\n"
                            "[PRESSURE_RR]\nVALUE=25\n[ENGINE_LIMITER]\nVALUE=100\n");
}

constexpr std::string_view k_manifest =
    R"([{"id":"demo_gt3","count":3,"authors":["Jo","Kim"]},{"id":"ks_mazda_mx5_cup","count":2,"authors":["Cleo"]},)"
    R"({"id":"ks_porsche_911_gt3_r_2016","count":5,"authors":["Kim"]}])";
constexpr std::string_view k_mx5 =
    R"([{"name":"Cup baseline","source":"Cloud","author":"Cleo","credits":"after a wet weekend at Magione","fuel":45,)"
    R"("brake_bias":57,"engine_limiter":100,"pressure_lf":24,"pressure_rf":24,"pressure_lr":23,"pressure_rr":23,)"
    R"("notes":"softer rear bar, more wing"},)"
    R"({"name":"Quali low fuel","source":"Cloud","author":"Kim","fuel":12,"brake_bias":59}])";

struct Stage {
    LiveState live;
    LiveState no_session;
    testing::TempFolder docs;
    testing::LoopbackServer cloud{[](const std::string& path) {
        if (path == "/manifest.json") return testing::Reply{200, std::string(k_manifest)};
        if (path == "/ks_mazda_mx5_cup.json") return testing::Reply{200, std::string(k_mx5)};
        return testing::Reply{404, "Not Found"};
    }};
    Stage() {
        drive_a_little(live);
        write_setup(docs.path(), "demo_gt3", "demo_circuit", "demo circuit race", 58, 58);
        write_setup(docs.path(), "demo_gt3", "generic", "baseline", 40, 60);
        write_setup(docs.path(), "demo_gt3", "generic", "quali", 12, 59);
        write_setup(docs.path(), "ks_mazda_mx5_cup", "generic", "magione", 30, 62);
    }
};

std::unique_ptr<SetupScreen> open_screen(const std::string& base, const fs::path& docs) {
    auto screen = std::make_unique<SetupScreen>("assetto_corsa", setup_cloud_fetches(base));
    screen->shared().documents_folder_text.set(docs.string());
    return screen;
}

void shoot(ui::testing::GlWindow& window, SetupScreen& screen, LiveState& live, const std::string& name) {
    testing::shoot_screen(window, [&] { screen.ui(live); }, name);
}

void every_stage_at(int width, int height) {
    Stage stage;
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    ui::testing::GlWindow window(width, height, "Korvane setup");
    ASSERT_TRUE(window.ok());

    // No session yet: the cars whose setups are on disk are named.
    auto screen = open_screen(stage.cloud.base(), stage.docs.path());
    SetupCloudShared& shared = screen->shared();
    shoot(window, *screen, stage.no_session, "setup_no_car_" + size + ".png");
    ASSERT_TRUE(wait_for([&] { return shared.setups_folder.copy().cars.size() == 2; }));
    shoot(window, *screen, stage.no_session, "setup_no_car_" + size + ".png");

    // The demo car's files, one chosen.
    shoot(window, *screen, stage.live, "setup_on_disk_" + size + ".png");
    ASSERT_TRUE(wait_for([&] { return shared.car_setups.copy().size() == 3; }));
    screen->choices().chosen_disk_setup = 1;
    shoot(window, *screen, stage.live, "setup_on_disk_" + size + ".png");

    // The cloud has no file for the demo car.
    screen->set_tab(1);
    ASSERT_TRUE(wait_for([&] { return !shared.manifest.copy().empty(); }));
    start_cloud_fetch(screen->shared_ptr(), *choose_cloud_car(shared, 0), 0);
    ASSERT_TRUE(wait_for([&] { return !shared.cloud_error.copy().empty(); }));
    shoot(window, *screen, stage.live, "setup_cloud_404_" + size + ".png");

    // The MX-5's setup while the demo GT3 is driven: previewed, then installed.
    screen->choices().car_row = 1;
    start_cloud_fetch(screen->shared_ptr(), *choose_cloud_car(shared, 1), 1);
    ASSERT_TRUE(wait_for([&] { return shared.chosen_setups.copy().size() == 2; }));
    screen->choices().chosen_cloud_setup = 0;
    shoot(window, *screen, stage.live, "setup_cloud_other_car_" + size + ".png");
    const CarSetup mx5 = shared.chosen_setups.copy()[0];
    const auto plan = plan_install(mx5, "ks_mazda_mx5_cup", screen->game().setups, shared.setups_folder.copy().folder);
    ASSERT_TRUE(plan);
    screen->choices().install_result = install_cloud_setup(shared, mx5, *plan, screen->game().setups);
    ASSERT_TRUE(screen->choices().install_result->succeeded) << screen->choices().install_result->text;
    shoot(window, *screen, stage.live, "setup_cloud_installed_" + size + ".png");

    // The MX-5 driven: its installed setup lists under its title, author and credits.
    Reading mx5_reading = *stage.live.newest;
    mx5_reading.fixed.car_model = "ks_mazda_mx5_cup";
    LiveState in_the_mx5;
    in_the_mx5.newest = mx5_reading;
    screen->set_tab(0);
    shoot(window, *screen, in_the_mx5, "setup_installed_on_disk_" + size + ".png");
    ASSERT_TRUE(wait_for([&] { return shared.car_setups.copy().size() == 2; }));
    screen->choices().chosen_disk_setup = 1;
    shoot(window, *screen, in_the_mx5, "setup_installed_on_disk_" + size + ".png");

    // Its fuel edited by hand, then installed again: asked.
    std::string edited = testing::read_file(plan->target());
    edited.replace(edited.find("VALUE=45"), 8, "VALUE=52");
    testing::write_file(plan->target(), edited);
    screen->set_tab(1);
    screen->choices().install_result = install_cloud_setup(shared, mx5, *plan, screen->game().setups);
    ASSERT_TRUE(screen->choices().install_result->differs);
    shoot(window, *screen, stage.live, "setup_cloud_reinstall_" + size + ".png");
    screen.reset();

    // A cloud that cannot be reached: why, and when it tries again.
    const std::string closed = "http://127.0.0.1:" + std::to_string(testing::closed_loopback_port());
    auto unreachable = open_screen(closed, stage.docs.path());
    unreachable->set_tab(1);
    shoot(window, *unreachable, stage.live, "setup_cloud_unreachable_" + size + ".png");
    ASSERT_TRUE(wait_for([&] { return unreachable->shared().manifest_failure.copy().has_value(); }));
    shoot(window, *unreachable, stage.live, "setup_cloud_unreachable_" + size + ".png");

    for (const char* stem : {"setup_no_car_", "setup_on_disk_", "setup_cloud_404_", "setup_cloud_other_car_",
                             "setup_cloud_installed_", "setup_cloud_reinstall_", "setup_installed_on_disk_",
                             "setup_cloud_unreachable_"}) {
        const std::string name = stem + size + ".png";
        EXPECT_TRUE(fs::exists(fs::path(KORVANE_BINARY_DIR) / "screenshots" / name)) << name;
    }
}

TEST(SetupWindow, EveryStageWithALoopbackCloudAtTwoSizes) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (the setup_window test runs it under Xvfb)";
    every_stage_at(1920, 1080);
    every_stage_at(1280, 720);
}

}  // namespace
}  // namespace korvane
