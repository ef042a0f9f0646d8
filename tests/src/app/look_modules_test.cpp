// The look and motion modules as the per-frame update takes them: a change of modules
// resolves the look, sets the motion state and rewrites the window's style before the frame
// is drawn.

#include <gtest/gtest.h>
#include <imgui.h>

#include <fstream>

#include "app_fixture.h"
#include "support/wait_for_workers.h"
#include "modules/installed.h"
#include "support/scratch_data_folder.h"
#include "ui/look.h"
#include "ui/motion.h"
#include "ui/testing/headless.h"

namespace korvane {
namespace {

class LookModules : public testing::ScratchDataFolder {};

TEST_F(LookModules, AModuleChangeAppliesTheLookAndMotionBeforeTheFrame) {
    ui::testing::HeadlessUi ui;
    auto app = testing::app_past_the_splash();
    std::filesystem::create_directories(data());
    std::ofstream(data() / "look.json") << R"({"palette":"Paper","scale":"Normal","density":"Roomy"})";
    std::ofstream(data() / "motion.json") << R"({"strength":"Gentle"})";
    write_installed(Installed{{"look", "motion"}, {"look", "motion"}});

    testing::NoCommands commands;
    const Box window{0, 0, 1280, 800};
    ui.frame([&] { app_update(*app, window, commands); });
    EXPECT_EQ(app->module_generation_seen, module_generation.load());
    EXPECT_EQ(ui::active_look().background, 0xf4f4f0u);
    EXPECT_TRUE(ui::motion_state().on);
    EXPECT_FLOAT_EQ(ui::motion_state().strength, 0.5f);
    EXPECT_FLOAT_EQ(ImGui::GetStyle().ItemSpacing.x, 8.0f * 1.4f);
    const auto clear = app_clear_color(*app);
    EXPECT_NEAR(clear[0], 0xf4 / 255.0f, 1e-6f);

    write_installed(Installed{{"look", "motion"}, {}});
    ui.frame([&] { app_update(*app, window, commands); });
    EXPECT_TRUE(ui::active_look().present);
    EXPECT_EQ(ui::active_look().background, 0x0a0a0fu);
    EXPECT_FALSE(ui::motion_state().on);
    EXPECT_FLOAT_EQ(ImGui::GetStyle().ItemSpacing.x, 8.0f);
}

}  // namespace
}  // namespace korvane
