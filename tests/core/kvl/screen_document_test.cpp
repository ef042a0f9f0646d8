#include "kvl/screen_document.h"

#include <gtest/gtest.h>

#include "builtin_tabs.h"
#include "kvl/document_files.h"

namespace korvane::kvl {
namespace {

TEST(CompiledDocument, EmptyText) {
    const ScreenDocument doc = compile_document("");
    ASSERT_EQ(doc.statements.screens.size(), 1u);
    EXPECT_EQ(doc.statements.screens[0].name, "YOURS");
    ASSERT_EQ(doc.compiled_screens.size(), 1u);
    EXPECT_TRUE(doc.compiled_screens[0].empty());
    EXPECT_TRUE(doc.compiled_remembers.empty());
    EXPECT_TRUE(doc.statements.lines_not_read.empty());
}

TEST(CompiledDocument, Starter) {
    const ScreenDocument doc = compile_document(starter_document());
    EXPECT_TRUE(doc.statements.lines_not_read.empty());
    ASSERT_EQ(doc.compiled_screens.size(), 1u);
    const auto& panels = doc.compiled_screens[0];
    ASSERT_EQ(panels.size(), 4u);
    EXPECT_EQ(panels[0].size(), 4u);
    EXPECT_EQ(panels[1].size(), 3u);
    EXPECT_EQ(panels[2].size(), 2u);
    EXPECT_EQ(panels[3].size(), 2u);
    for (std::size_t p = 0; p < 3; ++p) {
        for (const auto& line : panels[p]) EXPECT_TRUE(line.formula && line.sentence.pieces.empty() && !line.condition);
    }
    EXPECT_FALSE(panels[3][0].formula);
    EXPECT_EQ(panels[3][0].sentence.formulas.size(), 3u);
    EXPECT_FALSE(panels[3][0].condition);
    EXPECT_TRUE(panels[3][1].condition);
}

TEST(CompiledDocument, ShapesFollowTheOutline) {
    const ScreenDocument doc = compile_document(
        "screen EMPTY\nscreen TWO\npanel A\nA1 = 1\nA2 = 2\nA3 = 3\npaint B\ndot 10, 20 when speed > 100\n"
        "line 0, 0, 1, 1\ntext 1, 2 \"{speed}\"\n");
    // The first screen got its name replaced while it had no panels.
    ASSERT_EQ(doc.compiled_screens.size(), 1u);
    const auto two = compile_document(
        "screen ONE\npanel X\nscreen TWO\npanel A\nA1 = 1\nA2 = 2\nA3 = 3\npaint B\ndot 10, 20 when speed > 100\n"
        "line 0, 0, 1, 1\ntext 1, 2 \"{speed}\"\n");
    ASSERT_EQ(two.compiled_screens.size(), 2u);
    EXPECT_EQ(two.compiled_screens[0].size(), 1u);
    EXPECT_TRUE(two.compiled_screens[0][0].empty());
    ASSERT_EQ(two.compiled_screens[1].size(), 2u);
    EXPECT_EQ(two.compiled_screens[1][0].size(), 3u);
    ASSERT_EQ(two.compiled_screens[1][1].size(), 3u);
    const CompiledPanelLine& dot = two.compiled_screens[1][1][0];
    EXPECT_EQ(dot.numbers.size(), 2u);
    EXPECT_FALSE(dot.formula);
    EXPECT_TRUE(dot.condition);
    EXPECT_EQ(two.compiled_screens[1][1][2].sentence.formulas.size(), 1u);
    EXPECT_EQ(two.compiled_screens[1][1][2].numbers.size(), 2u);
    const CompiledPanelLine& row = two.compiled_screens[1][0][0];
    EXPECT_TRUE(row.formula && row.numbers.empty() && row.sentence.pieces.empty());
}

TEST(CompiledDocument, RemembersHoldTheirSlots) {
    const ScreenDocument doc = compile_document("state n = 0\nremember n = n + 1\nremember n = n * 2\n");
    ASSERT_EQ(doc.statements.slots.size(), 1u);
    ASSERT_EQ(doc.statements.remembers.size(), 2u);
    EXPECT_EQ(doc.statements.remembers[0].slot, 0u);
    EXPECT_EQ(doc.statements.remembers[1].slot, 0u);
    ASSERT_EQ(doc.compiled_remembers.size(), 2u);
    EXPECT_EQ(doc.compiled_remembers[1].operations.back().opcode, 7);
}

TEST(CompiledDocument, EveryLineFailing) {
    const ScreenDocument doc = compile_document("panel\nnonsense\nlet speed = 1\nx =\n\"open\n");
    ASSERT_EQ(doc.statements.screens.size(), 1u);
    EXPECT_TRUE(doc.statements.screens[0].panels.empty());
    ASSERT_EQ(doc.statements.lines_not_read.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(doc.statements.lines_not_read[i].line, i + 1);
}

}  // namespace
}  // namespace korvane::kvl
