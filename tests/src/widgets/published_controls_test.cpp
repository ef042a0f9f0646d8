// The kit's captioned controls publish where they were drawn, cut to what could be seen, for
// the scripted runs that press them.

#include <gtest/gtest.h>

#include <imgui.h>

#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/testing/headless.h"
#include "widgets/button.h"
#include "widgets/tabs.h"

namespace korvane {
namespace {

using ui::testing::HeadlessUi;

TEST(PublishedControls, TheLastWholeFramesControlsInDrawingOrder) {
    HeadlessUi ui(ImVec2(800, 600));
    const std::vector<std::string> subs{"NOW", "OVER THE LAP"};
    bool with_save = true;
    const auto draw = [&] {
        sub_tab_bar(subs, 0);
        if (with_save) widgets::button("SAVE", false);
        widgets::button("SAVE", true);  // a second one of the same caption, drawn later
    };
    ui.frame(draw);
    std::vector<std::string> captions;
    for (const auto& c : ui::drawn_controls()) captions.push_back(c.caption);
    EXPECT_EQ(captions, (std::vector<std::string>{"NOW", "OVER THE LAP", "SAVE", "SAVE"}));

    const auto over = ui::find_control("OVER THE LAP");
    ASSERT_TRUE(over);
    const auto first_save = ui::find_control("SAVE");
    ASSERT_TRUE(first_save);
    EXPECT_LT(first_save->min.y, ui::drawn_controls().back().min.y);  // the first one drawn
    // The n-th of a caption, counted from 0, as a script's "click 2nd SAVE" asks.
    const auto second_save = ui::find_control("SAVE", 1);
    ASSERT_TRUE(second_save);
    EXPECT_EQ(second_save->min.y, ui::drawn_controls().back().min.y);
    EXPECT_FALSE(ui::find_control("SAVE", 2));

    // While the next frame is being drawn, the whole frame before still answers.
    with_save = false;
    ui.frame([&] {
        draw();
        EXPECT_EQ(ui::drawn_controls().size(), 4u);
    });
    EXPECT_EQ(ui::drawn_controls().size(), 3u);

    // Pressing at the published box runs the control's own code.
    bool pressed = false;
    ui.click(ui::find_control("SAVE")->centre(), [&] {
        sub_tab_bar(subs, 0);
        pressed |= widgets::button("SAVE", true);
    });
    EXPECT_TRUE(pressed);

    // A frame without any control leaves nothing to find.
    ui.frame([] {});
    EXPECT_FALSE(ui::find_control("SAVE"));
}

TEST(PublishedControls, OnlyTheVisiblePartCounts) {
    HeadlessUi ui(ImVec2(800, 600));
    ui.frame([] {
        // A button half below the display, and one scrolled out of a child area.
        ImGui::SetCursorScreenPos(ImVec2(100, 585));
        widgets::button("START", false);
        ImGui::SetCursorScreenPos(ImVec2(300, 100));
        ImGui::BeginChild("##area", ImVec2(200, 40));
        ImGui::SetCursorScreenPos(ImVec2(300, 160));
        widgets::button("HIDDEN", false);
        ImGui::EndChild();
    });
    const auto start = ui::find_control("START");
    ASSERT_TRUE(start);
    EXPECT_FLOAT_EQ(start->min.y, 585.0f);
    EXPECT_LE(start->max.y, 600.0f);  // cut at the display's edge
    EXPECT_GT(start->max.y, 595.0f);
    EXPECT_FALSE(ui::find_control("HIDDEN"));
}

}  // namespace
}  // namespace korvane
