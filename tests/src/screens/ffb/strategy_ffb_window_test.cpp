// STRATEGY and FFB in a real window on the demo source after a few laps, rendered by OpenGL
// and saved under the build folder (screenshots/strategy.png, ffb.png) to be looked at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "live/live_state.h"
#include "screens/ffb/ffb_screen.h"
#include "screens/strategy/strategy_screen.h"
#include "src/screens/dashboard/tests_demo_state.h"
#include "support/screen_shots.h"
#include "ui/testing/gl_window.h"

namespace korvane {
namespace {

TEST(StrategyAndFfbWindow, BothScreensOnTheDemo) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (the screens_window test runs it under Xvfb)";
    LiveState live;
    testing::drive_demo_laps(live, 3, 9000);
    ASSERT_TRUE(live.newest);

    ui::testing::GlWindow window(1280, 800, "Korvane strategy");
    ASSERT_TRUE(window.ok());
    StrategyScreen strategy;
    testing::shoot_screen(window, [&] { strategy.ui(live); }, "strategy.png");
    FfbScreen ffb;
    testing::shoot_screen(window, [&] { ffb.ui(live); }, "ffb.png");
    for (const char* name : {"strategy.png", "ffb.png"}) {
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(KORVANE_BINARY_DIR) / "screenshots" / name)) << name;
    }
}

}  // namespace
}  // namespace korvane
