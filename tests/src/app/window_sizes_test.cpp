// The live screens in the whole window at the sizes people run them: a laptop, a window
// beside the game, a large screen. Nothing scrolls and nothing is cut at the bottom.

#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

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

// The page itself (the screen host's area), not a list inside it that scrolls by design.
bool page_scrolls() {
    for (const ImGuiWindow* w : ImGui::GetCurrentContext()->Windows) {
        const std::string_view name = w->Name;
        if (w->Active && name.starts_with("##screen/") && name.find('/', 9) == std::string_view::npos &&
            (w->ScrollbarY || w->ScrollbarX))
            return true;
    }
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

// The ANALYSIS pages that size their plots to the window's height: whole, without a scroll bar,
// at 1920 × 1080 (ENGINE's gear times and driving figures were below the fold), and DYNAMICS at
// 1280 × 720 too.
TEST(WindowSizes, AnalysisPagesThatSizeTheirPlotsFitTheWindow) {
    auto live = std::make_shared<LiveState>();
    testing::drive_demo_with_files(*live, 1, 600);
    struct Case {
        ImVec2 size;
        std::vector<std::string> pages;
    };
    const Case cases[] = {{ImVec2(1920, 1080), {"ALL CHANNELS", "TRACES", "DYNAMICS", "ENGINE"}},
                          {ImVec2(1280, 720), {"DYNAMICS"}}};
    for (const Case& c : cases) {
        HeadlessUi ui(c.size);
        auto owned = testing::app_past_the_splash();
        App& app = *owned;
        app.live = live;
        app.launched = true;
        for (unsigned i = 0; i < app.screens.size(); ++i)
            if (app.screens[i]->title() == "ANALYSIS") app.current_screen = i;
        const std::vector<std::string> tabs = app.screens[app.current_screen]->tabs();
        for (const std::string& page : c.pages) {
            const auto tab = std::find(tabs.begin(), tabs.end(), page);
            ASSERT_NE(tab, tabs.end()) << page;
            app.screens[app.current_screen]->set_tab(static_cast<unsigned>(tab - tabs.begin()));
            NoCommands commands;
            bool scrolls = false;
            // Past the panels' reveal.
            for (int i = 0; i < 40; ++i)
                ui.frame(
                    [&] {
                        app_update(app, Box{0, 0, c.size.x, c.size.y}, commands);
                        scrolls = page_scrolls();
                    },
                    0.05f);
            EXPECT_FALSE(scrolls) << page << " at " << c.size.x << "x" << c.size.y;
            EXPECT_NE(ui.find_text("FIT"), nullptr) << page << ": its plots are drawn";
        }
    }
}

}  // namespace
}  // namespace korvane
