// The ANALYSIS pages and TELEMETRY's OVER THE LAP in the whole window after four demo laps, at
// the sizes people run them, rendered by OpenGL and saved under the build folder
// (screenshots/analysis_<page>_<w>x<h>.png, MAP with the DELTA colouring too) to be looked at:
// the plots of a stack share one plot area, labels and legends stand clear, nothing is cut.

#include <gtest/gtest.h>

#include <imgui.h>

#include <cctype>
#include <cfloat>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/app.h"
#include "app_fixture.h"
#include "src/screens/dashboard/tests_demo_state.h"
#include "support/wait_for_workers.h"
#include "ui/controls.h"
#include "ui/testing/gl_window.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

std::string lower_name(std::string text) {
    for (char& c : text) c = c == ' ' || c == '/' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// One frame of the whole window.
void app_frame(ui::testing::GlWindow& window, App& app, const ui::testing::FrameHooks& hooks) {
    testing::NoCommands commands;
    window.frame(
        [&] {
            const ImVec2 size = ImGui::GetIO().DisplaySize;
            ImGui::SetNextWindowPos(ImVec2(0, 0));
            ImGui::SetNextWindowSize(size);
            ImGui::Begin("##screen", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
            app_update(app, Box{0, 0, size.x, size.y}, commands);
            ImGui::End();
        },
        hooks);
}

void shoot_app(ui::testing::GlWindow& window, App& app, const fs::path& file) {
    for (int frame = 0; frame < 45; ++frame) {
        ui::testing::FrameHooks hooks;
        hooks.wait_seconds = 0.02;  // past the panels' reveal
        hooks.input = [](ImGuiIO& io) { io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX); };
        if (frame == 44) hooks.rendered = [&] { ASSERT_TRUE(window.save_png(file)); };
        app_frame(window, app, hooks);
    }
}

// A press on the control of that caption drawn in the last frame, over three frames.
void press(ui::testing::GlWindow& window, App& app, std::string_view caption) {
    std::optional<ImVec2> at;
    for (const ui::DrawnControl& c : ui::drawn_controls())
        if (c.caption == caption && !at) at = c.centre();
    ASSERT_TRUE(at) << "no control " << caption;
    for (int frame = 0; frame < 3; ++frame) {
        ui::testing::FrameHooks hooks;
        hooks.input = [&](ImGuiIO& io) {
            io.MousePos = *at;
            io.MouseDown[0] = frame == 1;
        };
        app_frame(window, app, hooks);
    }
}

unsigned screen_index(const App& app, std::string_view title) {
    for (unsigned i = 0; i < app.screens.size(); ++i)
        if (app.screens[i]->title() == title) return i;
    ADD_FAILURE() << "no screen " << title;
    return 0;
}

TEST(AnalysisShots, EveryPageAfterFourDemoLaps) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (the analysis_shots test runs it under Xvfb)";
    auto live = std::make_shared<LiveState>();
    testing::drive_demo_with_files(*live, 4, 1500);
    const fs::path dir = fs::path(KORVANE_BINARY_DIR) / "screenshots";
    fs::create_directories(dir);
    struct Size {
        int w, h;
        bool every_page;
    };
    // One window, resized: a window opened straight after another is not always given.
    ui::testing::GlWindow window(1920, 1080, "Korvane analysis");
    ASSERT_TRUE(window.ok());
    for (const Size size : {Size{1920, 1080, true}, Size{1280, 720, true}, Size{1100, 700, false}}) {
        window.resize(size.w, size.h);
        auto owned = testing::app_past_the_splash();
        App& app = *owned;
        app.live = live;
        app.launched = true;
        const std::string at = std::to_string(size.w) + "x" + std::to_string(size.h);
        app.current_screen = screen_index(app, "ANALYSIS");
        const std::vector<std::string> tabs = app.screens[app.current_screen]->tabs();
        for (unsigned t = 0; t < tabs.size(); ++t) {
            if (!size.every_page && tabs[t] != "ALL CHANNELS" && tabs[t] != "ENGINE") continue;
            app.screens[app.current_screen]->set_tab(t);
            const fs::path file = dir / ("analysis_" + lower_name(tabs[t]) + "_" + at + ".png");
            shoot_app(window, app, file);
            EXPECT_TRUE(fs::exists(file)) << file;
            if (tabs[t] == "MAP" && size.w == 1920) {
                // The DELTA colouring's key, then back to SPEED for the pages after.
                press(window, app, "DELTA");
                shoot_app(window, app, dir / ("analysis_map_delta_" + at + ".png"));
                press(window, app, "SPEED");
            }
        }
        app.current_screen = screen_index(app, "TELEMETRY");
        app.screens[app.current_screen]->set_tab(1);
        shoot_app(window, app, dir / ("telemetry_over_the_lap_" + at + ".png"));
    }
}

}  // namespace
}  // namespace korvane
