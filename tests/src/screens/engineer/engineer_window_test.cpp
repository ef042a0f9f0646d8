// The ENGINEER screen's three tabs in a real window on the demo source after a few laps,
// rendered by OpenGL and saved under the build folder (screenshots/engineer_*.png).

#include <gtest/gtest.h>

#include <imgui.h>

#include <cstdlib>
#include <filesystem>

#include "live/live_state.h"
#include "screens/engineer/engineer_screen.h"
#include "src/screens/dashboard/tests_demo_state.h"
#include "support/screen_shots.h"
#include "ui/testing/gl_window.h"

namespace korvane {
namespace {

void drive_laps(LiveState& live, std::size_t laps) {
    DemoSource demo(build_demo_circuit(), 16);
    LoopState loop = make_loop_state(default_config(), true, nullptr, nullptr);
    while (live.laps.size() < laps) run_session_tick(loop, live, demo.next());
    // Into the next lap a little, so the car is moving on LIVE FEED.
    for (int i = 0; i < 1500; ++i) run_session_tick(loop, live, demo.next());
}

TEST(EngineerWindow, TheThreeTabsOnTheDemo) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (the engineer_window test runs it under Xvfb)";
    LiveState live;
    drive_laps(live, 5);
    live.live_advice = testing::demo_findings();
    live.ideal_hot_pressures = std::pair{27.6f, 27.2f};  // what the program reads for the demo's car
    ASSERT_TRUE(live.newest);

    EngineerScreen screen(default_config());
    ui::testing::GlWindow window(1400, 1000, "Korvane engineer");
    ASSERT_TRUE(window.ok());
    testing::shoot_screen(window, [&] { screen.ui(live); }, "engineer_live_feed.png");
    screen.set_tab(2);
    testing::shoot_screen(window, [&] { screen.ui(live); }, "engineer_pressures.png");
    // POST-STINT is longer than the window: its top, then scrolled to its foot.
    screen.set_tab(1);
    testing::shoot_screen(window, [&] { screen.ui(live); }, "engineer_post_stint.png");
    testing::shoot_screen(
        window,
        [&] {
            screen.ui(live);
            ImGui::SetScrollY(ImGui::GetScrollMaxY());
        },
        "engineer_post_stint_foot.png");
    for (const char* name : {"engineer_live_feed.png", "engineer_post_stint.png", "engineer_post_stint_foot.png",
                             "engineer_pressures.png"}) {
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(KORVANE_BINARY_DIR) / "screenshots" / name)) << name;
    }
}

}  // namespace
}  // namespace korvane
