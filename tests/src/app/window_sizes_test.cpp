// The live screens in the whole window at the sizes people run them: a laptop, a window
// beside the game, a large screen. Nothing scrolls and nothing is cut at the bottom.

#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/app.h"
#include "app_fixture.h"
#include "support/wait_for_workers.h"
#include "app/screen_list.h"
#include "src/screens/dashboard/tests_demo_state.h"
#include "ui/testing/headless.h"

namespace korvane {
namespace {

using ui::testing::HeadlessUi;

using testing::NoCommands;

bool any_window_scrolls() {
    for (const ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
        if (w->Active && (w->ScrollbarY || w->ScrollbarX)) return true;
    return false;
}

TEST(WindowSizes, OverTheLapFitsItsThreePlotsWithTheirAxisLabels) {
    auto live = std::make_shared<LiveState>();
    testing::drive_demo(*live, 3000);
    for (const ImVec2 size : {ImVec2(1600, 1000), ImVec2(1280, 720), ImVec2(1100, 700)}) {
        HeadlessUi ui(size);
        auto owned = testing::app_past_the_splash();
        App& app = *owned;
        app.live = live;
        app.launched = true;
        for (unsigned i = 0; i < app.screens.size(); ++i)
            if (app.screens[i]->title() == "TELEMETRY") app.current_screen = i;
        app.screens[app.current_screen]->set_tab(1);
        NoCommands commands;
        bool scrolls = false;
        for (int i = 0; i < 3; ++i)
            ui.frame([&] {
                app_update(app, Box{0, 0, size.x, size.y}, commands);
                scrolls = any_window_scrolls();
            });
        const std::string at = std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
        EXPECT_FALSE(scrolls) << at;
        ASSERT_TRUE(ui.find_text("GRIP")) << at;
        // The x-axis ends at 100% on each plot; the last plot's must be on the page.
        int labels = 0;
        for (const ui::DrawRecord* t : ui.texts()) {
            if (t->text != "100%") continue;
            ++labels;
            EXPECT_LE(t->rect.max.y, size.y) << at;
        }
        EXPECT_EQ(labels, 3) << at;
    }
}

}  // namespace
}  // namespace korvane
