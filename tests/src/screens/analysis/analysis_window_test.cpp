// Every ANALYSIS page in a real window after the demo's four laps, at the sizes people run
// it, rendered by OpenGL and saved under the build folder (screenshots/analysis_*.png).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "live/live_state.h"
#include "screens/analysis/analysis_screen.h"
#include "src/screens/dashboard/tests_demo_state.h"
#include "support/screen_shots.h"
#include "support/temp_folder.h"
#include "ui/testing/gl_window.h"

namespace korvane {
namespace {

TEST(AnalysisWindow, EveryPageAfterFourDemoLaps) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (the analysis_window test runs it under Xvfb)";
    LiveState live;
    testing::drive_demo_with_files(live, 4, 400);
    ASSERT_EQ(live.laps.size(), 4u);
    testing::TempFolder tmp;
    struct Size {
        int w, h;
    };
    for (const Size size : {Size{1920, 1080}, Size{1280, 720}, Size{1100, 700}}) {
        ui::testing::GlWindow window(size.w, size.h, "Korvane analysis");
        ASSERT_TRUE(window.ok());
        AnalysisScreen screen(LapFolders{tmp.path() / "saved", tmp.path() / "sessions"});
        screen.choice().against_lap = 1;  // lap 3 against lap 2, the session best
        for (unsigned tab = 0; tab < k_analysis_tab_count; ++tab) {
            if (size.w == 1100 && tab != static_cast<unsigned>(AnalysisTab::AllChannels)) continue;
            screen.set_tab(tab);
            const std::string name = fmt::format("analysis_{}_{}x{}.png", tab, size.w, size.h);
            testing::shoot_screen(window, [&] { screen.ui(live); }, name);
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(KORVANE_BINARY_DIR) / "screenshots" / name));
        }
    }
    // CORNERS and OVERVIEW with the session best picked (lap 2, against the next best), and
    // with LIVE (the lap being driven, compared up to the car; the newest finished lap shown).
    ui::testing::GlWindow window(1920, 1080, "Korvane analysis");
    AnalysisScreen screen(LapFolders{tmp.path() / "saved", tmp.path() / "sessions"});
    screen.choice().pick_settled = true;
    screen.choice().picked_lap = 2;
    screen.set_tab(static_cast<unsigned>(AnalysisTab::Corners));
    testing::shoot_screen(window, [&] { screen.ui(live); }, "analysis_corners_best_picked.png");
    screen.choice().picked_lap.reset();
    testing::shoot_screen(window, [&] { screen.ui(live); }, "analysis_corners_driving.png");
    screen.set_tab(static_cast<unsigned>(AnalysisTab::Overview));
    testing::shoot_screen(window, [&] { screen.ui(live); }, "analysis_overview_driving.png");
    screen.set_tab(static_cast<unsigned>(AnalysisTab::Map));
    testing::shoot_screen(window, [&] { screen.ui(live); }, "analysis_map_driving.png");
}

}  // namespace
}  // namespace korvane
