// The STUDIO in a real window on the demo source, wide and narrow and with its preview in a
// window of its own, saved under the build folder (screenshots/studio_*.png) to be looked at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include <imgui_internal.h>

#include "app/screen_list.h"
#include "live/live_state.h"
#include "modules/generation.h"
#include "screens/kvl/studio.h"
#include "screens/kvl/studio_memory.h"
#include "src/screens/dashboard/tests_demo_state.h"
#include "support/scratch_data_folder.h"
#include "support/screen_shots.h"
#include "ui/testing/gl_window.h"

namespace korvane::kvl {
namespace {

class StudioWindow : public korvane::testing::ScratchDataFolder {};

TEST_F(StudioWindow, OnTheDemo) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (the window tests run it under Xvfb)";
    publish_builtin_tabs();
    module_generation.fetch_add(1);
    studio_memory().clear();
    LiveState live;
    korvane::testing::drive_demo_laps(live, 2, 3000);

    struct Shot {
        const char* name;
        bool own_window = false;
        std::vector<const char*> open;  // sections open beside the first one
        const char* picked_tab = nullptr;
        const char* text = nullptr;  // in place of the starter document, unkept
    };
    const std::pair<int, std::vector<Shot>> sizes[] = {
        {1280, {{"studio_wide.png", false, {}, nullptr, nullptr}, {"studio_own_window.png", true, {}, nullptr, nullptr}, {"studio_sections.png", false, {"BUILDS", "SEND IT TO SOMEBODY"}, nullptr, nullptr},
                {"studio_own_tabs.png", false, {"THE PROGRAM'S OWN TABS"}, "DASHBOARD", nullptr},
                {"studio_stands_in_front.png", false, {}, nullptr,
                 "instead of DASHBOARD\npanel MINE\nSpeed (km/h) = speed\nGear = gear\n"
                 "instead of ANALYSIS / CORNERS\npanel A\npanel B\nWhat = (((\n"}}},
        {820, {{"studio_narrow.png", false, {}, nullptr, nullptr}}},
    };
    ui::testing::GlWindow window(1280, 1000, "Korvane studio");
    ASSERT_TRUE(window.ok());
    for (const auto& [width, shots] : sizes) {
        window.resize(width, 1000);
        for (const Shot& s : shots) {
            StudioScreen studio;
            studio_memory().clear();
            own_window_flag() = s.own_window;
            for (const char* title : s.open) studio_memory().get<bool>(ImHashStr(title)) = true;
            if (!s.open.empty()) {
                studio_memory().get<bool>(ImHashStr("LINES YOU CAN PUT IN")) = false;
                studio.tab().text += "x = 1\n";  // unkept: the builds say so
            }
            if (s.text) {
                studio.tab().text = s.text;
                recompile_tab(studio.tab());
                studio.tab().status = "Every tab is the program's again. Nothing is kept until you press KEEP IT.";
            }
            if (s.picked_tab) studio_memory().get<std::string>(ImHashStr("korvane studio: chosen tab")) = s.picked_tab;
            korvane::testing::shoot_screen(window, [&] { studio.ui(live); }, s.name);
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(KORVANE_BINARY_DIR) / "screenshots" / s.name));
        }
        EXPECT_EQ(window.width(), width);
    }
}

}  // namespace
}  // namespace korvane::kvl
