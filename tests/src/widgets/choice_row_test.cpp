// A row of choices: the chosen one is filled and carries a tick, so it reads as chosen and
// never as an action button; the others are outlined and answer their index.

#include <gtest/gtest.h>

#include <array>

#include "support/drawn_buttons.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/testing/headless.h"
#include "widgets/button.h"
#include "widgets/choice_row.h"

namespace korvane::widgets {
namespace {

// Line records drawn inside the control's box.
int lines_inside(const ui::testing::HeadlessUi& ui, std::string_view caption) {
    const auto at = ui::find_control(caption);
    if (!at) return -1;
    int n = 0;
    for (const ui::DrawRecord* r : ui.records(ui::DrawRecord::Kind::Line)) {
        if (r->rect.min.x >= at->min.x && r->rect.max.x <= at->max.x && r->rect.min.y >= at->min.y &&
            r->rect.max.y <= at->max.y)
            ++n;
    }
    return n;
}

TEST(ChoiceRow, TheChosenOneIsFilledAndTickedTheOthersAnswer) {
    ui::testing::HeadlessUi ui;
    const std::array<std::string_view, 3> labels{"GENTLE", "FULL", "CALM"};
    std::size_t current = 1;
    std::optional<std::size_t> picked;
    const auto draw = [&] {
        if (auto i = choice_buttons(labels, current)) picked = i;
    };
    ui.frame(draw);
    EXPECT_EQ(korvane::testing::drawn_primary(ui, "FULL"), true);
    EXPECT_EQ(korvane::testing::drawn_primary(ui, "GENTLE"), false);
    EXPECT_GT(lines_inside(ui, "FULL"), 0) << "the tick";
    EXPECT_EQ(lines_inside(ui, "GENTLE"), 0);
    const auto full = ui::find_control("FULL");
    EXPECT_NEAR(full->max.x - full->min.x, choice_button_width("FULL", true), 0.5f);
    EXPECT_GT(choice_button_width("FULL", true), button_width("FULL"));

    ui.click(full->centre(), draw);
    EXPECT_FALSE(picked) << "the chosen one answers nothing";
    ui.click(ui::find_control("CALM")->centre(), draw);
    EXPECT_EQ(picked, 2u);

    // A larger text size grows the choices, whose captions are read as text.
    const float before = ui::active_look().text_scale;
    ui::active_look().text_scale = 1.3f;
    ui.frame(draw);
    const auto large = ui::find_control("GENTLE");
    ASSERT_TRUE(large);
    EXPECT_NEAR(large->max.x - large->min.x, button_width("GENTLE") * 1.3f, 0.5f);
    EXPECT_NEAR(large->max.y - large->min.y, button_height * 1.3f, 0.5f);
    ui::active_look().text_scale = before;
}

TEST(Buttons, TheLooksCornersRoundTheButtonsToo) {
    ui::testing::HeadlessUi ui;
    const float before = ui::active_look().corner_radius;
    for (const float radius : {0.0f, 4.0f}) {
        ui::active_look().corner_radius = radius;
        ui.frame([] {
            button("SAVE", false);
            button("RELOAD", true);
        });
        for (std::string_view caption : {"SAVE", "RELOAD"}) {
            const auto at = ui::find_control(caption);
            ASSERT_TRUE(at);
            bool edged = false;
            for (const ui::DrawRecord* r : ui.records(ui::DrawRecord::Kind::Stroke)) {
                if (r->rect.min.x == at->min.x && r->rect.min.y == at->min.y) {
                    EXPECT_EQ(r->rounding, radius) << caption;
                    edged = true;
                }
            }
            EXPECT_TRUE(edged) << caption;
        }
    }
    ui::active_look().corner_radius = before;
}

}  // namespace
}  // namespace korvane::widgets
