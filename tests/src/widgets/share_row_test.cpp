// The share block in headless frames: COPY MINE, a good paste and a bad one.

#include <gtest/gtest.h>
#include <imgui.h>

#include "look/share_code.h"
#include "ui/controls.h"
#include "ui/testing/headless.h"
#include "widgets/share_row.h"

namespace korvane::widgets {
namespace {

void press(ui::testing::HeadlessUi& ui, std::string_view caption, ShareState& s) {
    const auto draw = [&] { screen_share_panel(s); };
    ui.frame(draw);
    const auto at = ui::find_control(caption);
    ASSERT_TRUE(at) << caption;
    ui.click(at->centre(), draw);
}

TEST(ShareRow, CopyMinePutsTheCodeOnTheClipboard) {
    ui::testing::HeadlessUi ui;
    ShareState s;
    s.document = "screen \"one\"\nwith two lines";
    press(ui, "COPY MINE", s);
    const std::string clip = ImGui::GetClipboardText();
    EXPECT_TRUE(clip.starts_with("KVL1.screen."));
    EXPECT_EQ(decode_share_code("screen", clip), s.document);
    EXPECT_EQ(s.status, "Copied. Paste it to whoever wants your screen — it is one line.");
    EXPECT_TRUE(s.status_good);
    EXPECT_NE(ui.find_text(s.status), nullptr);
}

TEST(ShareRow, AGoodPasteFillsTheReplacementAndEmptiesTheField) {
    ui::testing::HeadlessUi ui;
    ShareState s;
    s.kind = "look";
    s.noun = "look";
    s.paste = "  " + encode_share_code("look", "{\"palette\":\"Amber\"}") + "\n";
    press(ui, "USE IT", s);
    EXPECT_EQ(s.replacement, "{\"palette\":\"Amber\"}");
    EXPECT_TRUE(s.paste.empty());
    EXPECT_EQ(s.status, "Taken. That is their look now — BACK is one press away.");
    EXPECT_TRUE(s.status_good);
}

TEST(ShareRow, ABadPasteShowsWhyAndKeepsTheText) {
    ui::testing::HeadlessUi ui;
    ShareState s;
    s.paste = encode_share_code("look", "{}");
    press(ui, "USE IT", s);
    EXPECT_FALSE(s.replacement);
    EXPECT_EQ(s.paste, encode_share_code("look", "{}"));
    EXPECT_EQ(s.status, "that is a `look`, and this is where a `screen` goes");
    EXPECT_FALSE(s.status_good);
    EXPECT_NE(ui.find_text(s.status), nullptr);
}

TEST(ShareRow, ABlankPasteDoesNothing) {
    ui::testing::HeadlessUi ui;
    ShareState s;
    s.paste = " \t ";
    press(ui, "USE IT", s);
    EXPECT_FALSE(s.replacement);
    EXPECT_TRUE(s.status.empty());
    EXPECT_EQ(s.paste, " \t ");
}

TEST(ShareRow, ThePasteFieldKeepsInsideANarrowBlock) {
    ui::testing::HeadlessUi ui;
    ShareState s;
    float right = 0.0f;
    ui.frame([&] {
        ImGui::BeginChild("narrow", ImVec2(220.0f, 300.0f), true);
        right = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
        screen_share_panel(s);
        ImGui::EndChild();
    });
    const auto field = ui::find_control("KVL1.…");
    ASSERT_TRUE(field);
    EXPECT_LE(field->max.x, right + 0.5f);
    EXPECT_GT(field->max.x - field->min.x, 150.0f) << "as wide as the block lets it be";
}

}  // namespace
}  // namespace korvane::widgets
