// Every SETTINGS tab in a real window at 1280 × 800, rendered by OpenGL and saved under the
// build folder (screenshots/settings_*.png) so they can be looked at.

#include <gtest/gtest.h>

#include <imgui.h>

#include <cstdlib>
#include <string>

#include "config/config_file.h"
#include "live/live_state.h"
#include "screens/settings/settings_figures.h"
#include "screens/settings/settings_screen.h"
#include "support/scratch_data_folder.h"
#include "support/screen_shots.h"
#include "support/temp_folder.h"
#include "ui/look.h"
#include "ui/testing/gl_window.h"
#include "ui/zoom.h"

namespace korvane {
namespace {

class SettingsShots : public testing::ScratchDataFolder {};

TEST_F(SettingsShots, EveryTab) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (the window_shots test runs it under Xvfb)";
    ui::testing::GlWindow window(1280, 800, "Korvane settings");
    ASSERT_TRUE(window.ok());
    testing::TempFolder game;
    game.write("extension/internal/lua-sdk/readme.txt", "");
    ASSERT_TRUE(install_panel_files(game.path()).ok);
    AppConfig config = default_config();
    config.overlay.broadcast_to = "192.168.1.20:9001";
    config.overlay.broadcast_name = "Ana";
    ASSERT_TRUE(save_config(config));
    ui::set_screen_facts({ui::Size2{2560.0f, 1440.0f}, ui::Size2{1280.0f, 800.0f}, 1.0f});

    SettingsScreen screen(load_config(), [&] { return std::optional(game.path()); });
    LiveState live;
    const char* names[] = {"display", "engineer", "in_game_panel", "sharing", "system", "about"};
    for (unsigned tab = 0; tab < 6; ++tab) {
        screen.set_tab(tab);
        if (tab == settings::Engineer) screen.save();  // the status line shows under the row
        testing::shoot_screen(
            window,
            [&] {
                ui::apply_look_to_style(ImGui::GetStyle());
                screen.ui(live);
            },
            std::string("settings_") + names[tab] + ".png");
    }
}

}  // namespace
}  // namespace korvane
