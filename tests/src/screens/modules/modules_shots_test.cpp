// MODULES with the call-out module's detail, and LOOK in the Terminal and Paper palettes, in
// a real window at 1280 × 800, saved under the build folder (screenshots/*.png) so they can
// be looked at.

#include <gtest/gtest.h>

#include <imgui.h>

#include <cstdlib>

#include "live/live_state.h"
#include "modules/installed.h"
#include "screens/look/look_screen.h"
#include "screens/modules/modules_screen.h"
#include "support/scratch_data_folder.h"
#include "support/screen_shots.h"
#include "ui/look.h"
#include "ui/testing/gl_window.h"

namespace korvane {
namespace {

class ModulesShots : public testing::ScratchDataFolder {};

TEST_F(ModulesShots, ModulesAndLook) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (the window_shots test runs it under Xvfb)";
    ui::testing::GlWindow window(1280, 800, "Korvane modules");
    ASSERT_TRUE(window.ok());
    LiveState live;

    ModulesScreen modules({{"callout", "look", "kvl"}, {"callout", "look", "kvl"}}, "callout");
    testing::shoot_screen(
        window,
        [&] {
            ui::apply_look_to_style(ImGui::GetStyle());
            modules.ui(live);
        },
        "modules_callout.png");
    ModulesScreen tyres({{}, {"look"}}, "tyres");
    testing::shoot_screen(
        window,
        [&] {
            ui::apply_look_to_style(ImGui::GetStyle());
            tyres.ui(live);
        },
        "modules_tyres.png");

    for (const char* palette : {"Terminal", "Paper"}) {
        Chosen chosen;
        chosen.palette = palette;
        LookScreen look(chosen);
        ui::resolve_look(chosen);
        testing::shoot_screen(
            window,
            [&] {
                ui::apply_look_to_style(ImGui::GetStyle());
                look.ui(live);
            },
            std::string("look_") + palette + ".png");
    }
}

}  // namespace
}  // namespace korvane
