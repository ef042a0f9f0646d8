#include "widgets/tabs.h"

#include <gtest/gtest.h>

#include <imgui.h>

#include "ui/look.h"
#include "ui/testing/headless.h"

namespace korvane {
namespace {

using ui::testing::HeadlessUi;

const std::vector<std::string> k_titles = {"DASHBOARD", "TELEMETRY", "ENGINEER"};
const std::vector<ModuleTabEntry> k_entries = {
    {"CIRCUIT", "Circuit", "the circuit in 3D and on a map"},
    {"LOOK", "Look", "palettes, scale and the rest of the style"},
};

struct TabRow {
    unsigned current = 0;
    unsigned chosen = 0;
    bool with_menu = false;

    void draw() {
        chosen = current;
        ScreenTabsInput in;
        in.titles = k_titles;
        in.current = current;
        in.chosen = &chosen;
        in.label_colour = ui::current_theme().weak_text;
        in.accent = ui::builtin_accent;
        if (with_menu) {
            in.menu_label = current >= k_titles.size() ? k_entries[current - 3].title + " ▾" : "FROM MODULES ▾";
            in.entries = k_entries;
        }
        screen_tabs(in);
    }
};

const ui::DrawRecord* underline(const HeadlessUi& ui) {
    for (const auto* l : ui.records(ui::DrawRecord::Kind::Line)) {
        if (l->width == 2.0f) {
            return l;
        }
    }
    return nullptr;
}

TEST(ScreenTabs, CurrentTabIsLitAndUnderlined) {
    HeadlessUi ui;
    TabRow row{.current = 1};
    ui.frame([&] { row.draw(); });
    const auto* tel = ui.find_text("TELEMETRY");
    const auto* dash = ui.find_text("DASHBOARD");
    ASSERT_TRUE(tel && dash);
    EXPECT_EQ(tel->colour, ui::builtin_accent);
    EXPECT_EQ(dash->colour, ui::current_theme().weak_text);
    EXPECT_FALSE(ui.find_text("FROM MODULES ▾"));
    const auto* line = underline(ui);
    ASSERT_TRUE(line);
    EXPECT_NEAR((line->rect.min.x + line->rect.max.x) * 0.5f, (tel->rect.min.x + tel->rect.max.x) * 0.5f, 1.0f);
    EXPECT_GT(line->rect.min.x, tel->rect.min.x - 20.0f + 6.0f - 0.5f);  // 6 px in from the tab's ends
}

TEST(ScreenTabs, ClickChoosesTheScreenAndTheUnderlineSlides) {
    HeadlessUi ui;
    TabRow row;
    auto draw = [&] { row.draw(); };
    ui.frame(draw);
    ASSERT_TRUE(ui.find_text("ENGINEER"));
    const ui::Rect eng = ui.find_text("ENGINEER")->rect;  // records live for one frame only
    const ImVec2 at((eng.min.x + eng.max.x) * 0.5f, eng.min.y + 4.0f);
    const float start = (underline(ui)->rect.min.x + underline(ui)->rect.max.x) * 0.5f;
    ui.mouse(at);
    ui.frame(draw);
    ui.mouse(at, true);
    ui.frame(draw);
    ui.mouse(at);
    ui.frame(draw);
    EXPECT_EQ(row.chosen, 2u);
    row.current = 2;
    ui.frame(draw, 0.001f);  // the slide starts here
    ui.frame(draw, 0.06f);   // half of the 0.12 s slide
    const auto* mid = underline(ui);
    const float target = (eng.min.x + eng.max.x) * 0.5f;
    const float x = (mid->rect.min.x + mid->rect.max.x) * 0.5f;
    EXPECT_GT(x, start + 1.0f);
    EXPECT_LT(x, target - 1.0f);
    ui.frame(draw, 0.1f);
    const auto* end = underline(ui);
    EXPECT_NEAR((end->rect.min.x + end->rect.max.x) * 0.5f, target, 0.5f);
}

TEST(ScreenTabs, ModuleMenuOpensOnHoverAndChoosesAModuleScreen) {
    HeadlessUi ui;
    TabRow row{.with_menu = true};
    auto draw = [&] { row.draw(); };
    ui.frame(draw);
    ASSERT_TRUE(ui.find_text("FROM MODULES ▾"));
    const ui::Rect tab = ui.find_text("FROM MODULES ▾")->rect;
    EXPECT_FALSE(ui.find_text("TABS THAT CAME FROM MODULES"));

    ui.mouse(ImVec2(tab.min.x + 5.0f, tab.min.y + 2.0f));
    ui.frame(draw);
    ASSERT_TRUE(ui.find_text("TABS THAT CAME FROM MODULES"));
    // Down through the gap under the tab: the menu stays open.
    ui.mouse(ImVec2(tab.min.x + 5.0f, tab.max.y + 9.0f));
    ui.frame(draw);
    ui.frame(draw);
    ASSERT_TRUE(ui.find_text("TABS THAT CAME FROM MODULES"));
    ASSERT_TRUE(ui.find_text("LOOK"));
    EXPECT_EQ(ui.find_text("LOOK")->colour, ui::builtin_highlight);
    EXPECT_TRUE(ui.find_text("the circuit in 3D and on a map"));
    const ui::Rect look = ui.find_text("LOOK")->rect;
    ui.click(ImVec2(look.min.x + 2.0f, look.min.y + 2.0f), draw);
    EXPECT_EQ(row.chosen, 4u);  // n + the entry's place
    row.current = 4;
    ui.mouse(ImVec2(1000, 700));
    ui.frame(draw);
    ui.frame(draw, 0.2f);
    EXPECT_FALSE(ui.find_text("TABS THAT CAME FROM MODULES"));
    const auto* lit = ui.find_text("LOOK ▾");
    ASSERT_TRUE(lit);
    EXPECT_EQ(lit->colour, ui::builtin_accent);
    const auto* line = underline(ui);
    ASSERT_TRUE(line);
    EXPECT_GT(line->rect.min.x, lit->rect.min.x - 20.0f);
}

TEST(ScreenTabs, AClickKeepsTheModuleMenuOpenUntilAClickElsewhere) {
    HeadlessUi ui;
    TabRow row{.with_menu = true};
    auto draw = [&] { row.draw(); };
    ui.frame(draw);
    const ui::Rect tab = ui.find_text("FROM MODULES ▾")->rect;
    ui.click(ImVec2(tab.min.x + 5.0f, tab.min.y + 2.0f), draw);
    ui.mouse(ImVec2(1000, 700));  // the pointer wanders off
    ui.frame(draw);
    ui.frame(draw);
    EXPECT_TRUE(ui.find_text("TABS THAT CAME FROM MODULES")) << "open after the pointer left";
    ui.click(ImVec2(1000, 700), draw);
    ui.frame(draw);
    EXPECT_FALSE(ui.find_text("TABS THAT CAME FROM MODULES")) << "a click elsewhere closes it";
}

TEST(SubTabBar, ClickAnswersTheIndexFromTheNextFrameOn) {
    HeadlessUi ui;
    const std::vector<std::string> names = {"NOW", "OVER THE LAP"};
    unsigned current = 0;
    unsigned answered = 0;
    auto draw = [&] { answered = sub_tab_bar(names, current); };
    ui.frame(draw);
    ASSERT_TRUE(ui.find_text("NOW") && ui.find_text("OVER THE LAP"));
    EXPECT_EQ(ui.find_text("NOW")->colour, ui::builtin_accent);
    EXPECT_EQ(ui.find_text("OVER THE LAP")->colour, ui::current_theme().weak_text);
    EXPECT_EQ(ui.find_text("NOW")->size, 12.0f);
    const ui::Rect lap = ui.find_text("OVER THE LAP")->rect;

    ui.click(ImVec2(lap.min.x + 3, lap.min.y + 3), draw);
    EXPECT_EQ(answered, 1u);
    current = answered;
    ui.click(ImVec2(lap.min.x + 3, lap.min.y + 3), draw);
    EXPECT_EQ(answered, 1u);  // the current tab again
}

TEST(SubTabBar, NoNamesOnlyAddsTheSpace) {
    HeadlessUi ui;
    float before = 0;
    float after = 0;
    unsigned answered = 99;
    ui.frame([&] {
        before = ImGui::GetCursorScreenPos().y;
        answered = sub_tab_bar({}, 3);
        after = ImGui::GetCursorScreenPos().y;
    });
    EXPECT_EQ(answered, 3u);
    EXPECT_NEAR(after - before, 10.0f, 0.5f);
    EXPECT_TRUE(ui.texts().empty());
}

}  // namespace
}  // namespace korvane
