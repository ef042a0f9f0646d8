// The live screens in the whole window at the sizes people run them: a laptop, a window
// beside the game, a large screen. Nothing scrolls and nothing is cut at the bottom.

#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>
#include <memory>
#include <string>

#include "app/app.h"
#include "app_fixture.h"
#include "support/wait_for_workers.h"
#include "app/frame.h"
#include "app/screen_list.h"
#include "screens/dashboard/dashboard_figures.h"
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

struct PanelBox {
    std::string title;
    ui::Rect rect;
};

// Each panel's frame: the fill whose corner sits a panel's margins (normal or tight) above and
// left of its title (a title beside a line of text is centred on it, a little lower).
std::vector<PanelBox> panel_boxes(const HeadlessUi& ui, const std::vector<std::string>& titles) {
    std::vector<PanelBox> boxes;
    for (const std::string& title : titles) {
        const ui::DrawRecord* t = ui.find_text(title);
        if (t == nullptr) continue;
        for (const ui::DrawRecord* fill : ui.records(ui::DrawRecord::Kind::Fill)) {
            const float dx = t->rect.min.x - fill->rect.min.x;
            const float dy = t->rect.min.y - fill->rect.min.y;
            if ((std::abs(dx - 14.0f) < 0.6f || std::abs(dx - 10.0f) < 0.6f) && dy > 5.4f && dy < 16.0f) {
                boxes.push_back({title, fill->rect});
                break;
            }
        }
    }
    return boxes;
}

bool overlap(const ui::Rect& a, const ui::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST(WindowSizes, TheDashboardKeepsItsGlanceInViewAndItsPanelsApart) {
    auto live = std::make_shared<LiveState>();
    testing::drive_demo_laps(*live, 2);
    live->live_advice = testing::demo_findings();
    const Reading reading = *live->newest;
    const std::vector<std::string> panels{"WHAT TO FIX FIRST", "THE CAR", "COCKPIT",    "SESSION",
                                          "THE LAP",           "AIDS",    "CONDITIONS", "DAMAGE"};
    struct Size {
        ImVec2 size;
        bool everything;  // every panel whole above the fold
    };
    for (const Size& at : {Size{{1920, 1080}, true}, Size{{1366, 768}, false}, Size{{1280, 720}, false},
                           Size{{1100, 700}, false}}) {
        const ImVec2 size = at.size;
        const std::string name = std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
        HeadlessUi ui(size);
        auto owned = testing::app_past_the_splash();
        App& app = *owned;
        app.live = live;
        app.launched = true;
        NoCommands commands;
        // Long enough for the panels' reveal to end.
        for (int i = 0; i < 90; ++i) ui.frame([&] { app_update(app, Box{0, 0, size.x, size.y}, commands); });
        ASSERT_EQ(app.screens[app.current_screen]->title(), "DASHBOARD");
        const float fold = size.y - status_strip_height();

        // What the painter drew of each key figure lies inside the window, above the fold.
        std::vector<std::string> key{cockpit_figures(reading).readouts[0].value,
                                     cockpit_figures(reading).readouts[1].value,
                                     "Front left pressure high: 28.9 psi"};
        for (const GridLine& line : lap_figures(reading))
            if (line.caption == "CURRENT" || line.caption == "LAST" || line.caption == "BEST")
                key.push_back(line.value.text);
        ASSERT_EQ(key.size(), 6u);
        for (const std::string& text : key) {
            const ui::DrawRecord* t = ui.find_text(text);
            ASSERT_NE(t, nullptr) << name << ": " << text;
            EXPECT_GE(t->rect.min.x, 0.0f) << name << ": " << text;
            EXPECT_GE(t->rect.min.y, 0.0f) << name << ": " << text;
            EXPECT_LE(t->rect.max.x, size.x) << name << ": " << text;
            EXPECT_LE(t->rect.max.y, fold) << name << ": " << text;
        }

        const std::vector<PanelBox> boxes = panel_boxes(ui, panels);
        EXPECT_GE(boxes.size(), 5u) << name << ": the band, THE CAR and the top row at least";
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_LE(boxes[i].rect.max.x, size.x) << name << ": " << boxes[i].title;
            if (at.everything) {
                EXPECT_LE(boxes[i].rect.max.y, fold) << name << ": " << boxes[i].title;
            }
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                EXPECT_FALSE(overlap(boxes[i].rect, boxes[j].rect))
                    << name << ": " << boxes[i].title << " and " << boxes[j].title;
            }
        }
        if (at.everything) {
            EXPECT_EQ(boxes.size(), panels.size()) << name;
        }
        // The top row is whole wherever the key figures are.
        for (const PanelBox& b : boxes) {
            if (b.title == "COCKPIT" || b.title == "THE LAP") {
                EXPECT_LE(b.rect.max.y, fold) << name << ": " << b.title;
            }
        }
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
