// Two GUIDE chapters in a real window at 1280 × 800, saved under the build folder
// (screenshots/guide_*.png) so they can be looked at.

#include <gtest/gtest.h>

#include <imgui.h>

#include <cstdlib>

#include "live/live_state.h"
#include "modules/generation.h"
#include "modules/installed.h"
#include "screens/guide/guide_screen.h"
#include "support/scratch_data_folder.h"
#include "support/screen_shots.h"
#include "ui/look.h"
#include "ui/testing/gl_window.h"

namespace korvane {
namespace {

class GuideShots : public testing::ScratchDataFolder {};

TEST_F(GuideShots, TwoChapters) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (the window_shots test runs it under Xvfb)";
    ui::testing::GlWindow window(1280, 800, "Korvane guide");
    ASSERT_TRUE(window.ok());
    Installed installed;
    installed.downloaded = {"kvl"};
    installed.enabled = {"kvl"};
    write_installed(installed);
    ++module_generation;

    GuideScreen screen;
    LiveState live;
    const std::pair<unsigned, const char*> shots[] = {
        {1, "guide_braking.png"}, {16, "guide_watching.png"}, {18, "guide_own_screen.png"}};
    for (const auto& [chapter, name] : shots) {
        screen.set_tab(chapter);
        testing::shoot_screen(
            window,
            [&] {
                ui::apply_look_to_style(ImGui::GetStyle());
                screen.ui(live);
            },
            name);
    }
}

}  // namespace
}  // namespace korvane
