// STRATEGY and FFB in a real window on the demo source after a few laps, rendered by OpenGL
// and saved under the build folder (screenshots/strategy.png, ffb.png) to be looked at.

#include <gtest/gtest.h>

#include <imgui.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "live/live_state.h"
#include "screens/ffb/ffb_screen.h"
#include "screens/strategy/strategy_screen.h"
#include "src/screens/dashboard/tests_demo_state.h"
#include "ui/testing/gl_window.h"

namespace korvane {
namespace {

std::filesystem::path shots() { return std::filesystem::path(KORVANE_BINARY_DIR) / "screenshots"; }

// A few frames (the rows settle on their second), the last one saved.
void shoot(ui::testing::GlWindow& window, const std::function<void()>& screen, const std::string& name) {
    const int frames = 8;
    for (int frame = 0; frame < frames; ++frame) {
        ui::testing::FrameHooks hooks;
        hooks.input = [](ImGuiIO& io) { io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX); };
        if (frame == frames - 1) {
            hooks.rendered = [&] {
                std::filesystem::create_directories(shots());
                ASSERT_TRUE(window.save_png(shots() / name));
            };
        }
        window.frame(
            [&] {
                ImGuiIO& io = ImGui::GetIO();
                ImGui::SetNextWindowPos(ImVec2(0, 0));
                ImGui::SetNextWindowSize(io.DisplaySize);
                ImGui::Begin("##screen", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
                ImGui::SetCursorPosY(ImGui::GetCursorPosY() + 10.0f);
                screen();
                ImGui::End();
            },
            hooks);
    }
}

TEST(StrategyAndFfbWindow, BothScreensOnTheDemo) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (the screens_window test runs it under Xvfb)";
    LiveState live;
    testing::drive_demo_laps(live, 3, 9000);
    ASSERT_TRUE(live.newest);

    ui::testing::GlWindow window(1280, 800, "Korvane strategy");
    ASSERT_TRUE(window.ok());
    StrategyScreen strategy;
    shoot(window, [&] { strategy.ui(live); }, "strategy.png");
    FfbScreen ffb;
    shoot(window, [&] { ffb.ui(live); }, "ffb.png");
    for (const char* name : {"strategy.png", "ffb.png"}) EXPECT_TRUE(std::filesystem::exists(shots() / name)) << name;
}

}  // namespace
}  // namespace korvane
