#include "kvl/document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "builtin_tabs.h"
#include "kvl/document_files.h"

namespace korvane::kvl {
namespace {

class Statements : public ::testing::Test {
protected:
    void SetUp() override { testing::use_program_tabs(); }
};

// The one message of a document's last line, or "" when it was read.
std::string message_of(std::string_view text) {
    const auto read = read_statements(text);
    if (read.lines_not_read.empty()) return "";
    EXPECT_EQ(read.lines_not_read.size(), 1u) << text;
    return read.lines_not_read.back().message;
}

TEST_F(Statements, EmptyDocumentsHaveTheImplicitScreen) {
    for (std::string_view text : {"", "\n\n", "# only a comment\n   \n\t# another"}) {
        const auto read = read_statements(text);
        ASSERT_EQ(read.screens.size(), 1u);
        EXPECT_EQ(read.screens[0].name, "YOURS");
        EXPECT_FALSE(read.screens[0].named);
        EXPECT_EQ(read.screens[0].columns, 1u);
        EXPECT_TRUE(read.screens[0].panels.empty());
        EXPECT_FALSE(read.screens[0].replaces);
        EXPECT_TRUE(read.slots.empty() && read.remembers.empty() && read.lines_not_read.empty());
        EXPECT_FALSE(read.module_name || read.about);
    }
}

TEST_F(Statements, LineNumbersCountBlankLinesAndComments) {
    const auto read = read_statements("# one\n# two\r\n\n  nonsense here\npanel P\n\nx = \n");
    const std::vector<LineNotRead> expected{
        {4, "`nonsense here` is none of: a row, a sentence in quotes, screen, panel, columns, let"},
        {7, "`x` has nothing after the `=`"},
    };
    EXPECT_EQ(read.lines_not_read, expected);
}

TEST_F(Statements, Messages) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"screen", "a screen needs a name — it is the tab"},
        {"screen \"\"", "a screen needs a name — it is the tab"},
        {"instead of", "write `instead of DASHBOARD` — the name of a tab the program has"},
        {"instead of / NOW", "write `instead of DASHBOARD` — the name of a tab the program has"},
        {"instead of Telemetry",
         "there is no `Telemetry` to stand in for. The tabs are: DASHBOARD, TELEMETRY, ENGINEER, ANALYSIS, STRATEGY, "
         "FFB, SETUP, RECORDS, GUIDE, SETTINGS, MODULES"},
        {"instead of TELEMETRY", "TELEMETRY is 2 sub-tabs — name one, as `instead of TELEMETRY / NOW`"},
        {"instead of DASHBOARD / NOW", "DASHBOARD has no sub-tabs — write `instead of DASHBOARD`"},
        {"instead of SETUP / CLOUD", "SETUP has no `CLOUD`. Its sub-tabs are: ON DISK, SETUP CLOUD"},
        {"instead of SETUP /", "SETUP has no ``. Its sub-tabs are: ON DISK, SETUP CLOUD"},
        {"columns", "columns takes a number from 1 to 4"},
        {"columns 0", "columns takes a number from 1 to 4"},
        {"columns 5", "columns takes a number from 1 to 4"},
        {"columns -1", "columns takes a number from 1 to 4"},
        {"columns 2.0", "columns takes a number from 1 to 4"},
        {"columns +", "columns takes a number from 1 to 4"},
        {"columns 1 2", "columns takes a number from 1 to 4"},
        {"columns 99999999999999999999999", "columns takes a number from 1 to 4"},
        {"panel", "a panel needs a heading"},
        {"paint", "a canvas needs a heading"},
        {"paint MAP 20", "a canvas is between 40 and 1000 tall"},
        {"paint MAP 2000", "a canvas is between 40 and 1000 tall"},
        {"paint MAP nan", "a canvas is between 40 and 1000 tall"},
        {"let", "a name is given like this: `let grip = a formula`"},
        {"let g", "a name is given like this: `let grip = a formula`"},
        {"let = speed", "a name is given like this: `let grip = a formula`"},
        {"let g =", "a name is given like this: `let grip = a formula`"},
        {"let speed = 1", "`speed` is already a channel — pick another name"},
        {"let max = 1", "`max` is already a function — pick another name"},
        {"let alert = 1", "`alert` is already an action — pick another name"},
        {"let when = 1", "`when` is already a word this format uses — pick another name"},
        {"let g = speed +", "g: expected a number, a channel or (, found the end of the formula"},
        {"let g = later", "g: later is not a channel or a function"},
        {"state = 3", "a slot is declared like this: `state fastest = 0`"},
        {"state n", "a slot is declared like this: `state fastest = 0`"},
        {"state n = zero", "a slot starts at a number — `state fastest = 0`"},
        {"state rpm = zero", "`rpm` is already a channel — pick another name"},
        {"state n = 0\nstate n = 1", "`n` is already a slot — pick another name"},
        {"remember n = n + 1", "there is no slot called `n` — declare it first with `state n = 0`"},
        {"remember n", "something is written into a slot like this: `remember fastest = max(fastest, speed)`"},
        {"state n = 0\nremember n =", "`remember n` has nothing after the `=`"},
        {"state n = 0\nremember n = n +", "n: expected a number, a channel or (, found the end of the formula"},
        {"about", "`about` takes something in quotes — `about \"…\"`"},
        {"module \"\"", "`module` takes something in quotes — `module \"…\"`"},
        {"Speed = speed", "this is not inside a panel — write `panel SOMETHING` above it"},
        {"\"words\"", "this is not inside a panel — write `panel SOMETHING` above it"},
        {"Speed = spead", "Speed: spead is not a channel or a function"},
        {"a == b", "`a == b` is none of: a row, a sentence in quotes, screen, panel, columns, let"},
        {"when x", "`when x` is none of: a row, a sentence in quotes, screen, panel, columns, let"},
        {"paint MAP\nSpeed = speed",
         "`Speed = speed` is not something you can draw. On a canvas the lines are: dot, line, box, ring, arc, text, "
         "path, here"},
    };
    for (const auto& [text, message] : cases) EXPECT_EQ(message_of(text), message) << text;
}

TEST_F(Statements, ScreensAndInsteadOf) {
    auto read = read_statements("screen A\nscreen B\npanel P");
    ASSERT_EQ(read.screens.size(), 1u);
    EXPECT_EQ(read.screens[0].name, "B");
    EXPECT_TRUE(read.screens[0].named);
    EXPECT_EQ(read.screens[0].panels.size(), 1u);

    read = read_statements("screen A\npanel P\nscreen B\nSpeed = speed");
    ASSERT_EQ(read.screens.size(), 2u);
    EXPECT_TRUE(read.screens[1].panels.empty());
    EXPECT_EQ(read.lines_not_read.size(), 1u);
    EXPECT_EQ(read.lines_not_read[0].line, 4u);

    read = read_statements("screen \"  My tab \"\ncolumns 3\npanel P\nscreen Next\ncolumns +2\npanel Q\nscreen Third");
    ASSERT_EQ(read.screens.size(), 3u);
    EXPECT_EQ(read.screens[0].name, "My tab");
    EXPECT_EQ(read.screens[0].columns, 3u);
    EXPECT_EQ(read.screens[1].columns, 2u);
    EXPECT_EQ(read.screens[2].columns, 2u);

    read = read_statements("instead of TELEMETRY / NOW\npanel P\ninstead DASHBOARD\ninstead of \"FFB\"");
    ASSERT_EQ(read.screens.size(), 2u);
    EXPECT_EQ(read.screens[0].name, "TELEMETRY / NOW");
    EXPECT_EQ(read.screens[0].replaces, "TELEMETRY");
    EXPECT_EQ(read.screens[0].replaces_sub_tab, "NOW");
    // The second screen has no panels, so the next `instead` renames it.
    EXPECT_EQ(read.screens[1].name, "FFB");
    EXPECT_EQ(read.screens[1].replaces, "FFB");
    EXPECT_FALSE(read.screens[1].replaces_sub_tab);
    EXPECT_TRUE(read.lines_not_read.empty());

    // A failing screen line starts nothing: the row goes to the panel above.
    read = read_statements("panel P\nscreen\nA = 1");
    ASSERT_EQ(read.screens.size(), 1u);
    EXPECT_EQ(read.screens[0].panels[0].lines.size(), 1u);
}

TEST_F(Statements, Canvases) {
    const auto read = read_statements("paint MAP\npaint MAP 300\npaint 300\npaint WIDE MAP 40\npaint THE LAP 1e3");
    ASSERT_EQ(read.screens[0].panels.size(), 5u);
    const auto& p = read.screens[0].panels;
    EXPECT_EQ(p[0].kind, PanelKind::Canvas);
    EXPECT_EQ(p[0].height, 160.0f);
    EXPECT_EQ(p[1].heading, "MAP");
    EXPECT_EQ(p[1].height, 300.0f);
    EXPECT_EQ(p[2].heading, "300");
    EXPECT_EQ(p[2].height, 160.0f);
    EXPECT_EQ(p[3].heading, "WIDE MAP");
    EXPECT_EQ(p[3].height, 40.0f);
    EXPECT_EQ(p[4].heading, "THE LAP");
    EXPECT_EQ(p[4].height, 1000.0f);
}

TEST_F(Statements, LetsAreTextPutInBeforeCompiling) {
    auto read = read_statements(
        "let g = hypot(lat_g, lon_g)\n"
        "panel P\n"
        "Twice = g / 2\n"
        "Gear = gear + lat_g\n"
        "Early = twice\n"
        "let twice = g * 2\n"
        "let g = g * 10\n"
        "Late = twice + g\n");
    const auto& lines = read.screens[0].panels[0].lines;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].formula, "(hypot(lat_g, lon_g)) / 2");
    EXPECT_EQ(lines[1].formula, "gear + lat_g");
    // The redefined g is used below it; `twice` keeps the meaning it had when defined.
    EXPECT_EQ(lines[2].formula, "((hypot(lat_g, lon_g)) * 2) + ((hypot(lat_g, lon_g)) * 10)");
    ASSERT_EQ(read.lines_not_read.size(), 1u);
    EXPECT_EQ(read.lines_not_read[0].line, 5u);

    // Quoted words keep theirs; holes inside them read the let.
    read = read_statements("let g = lat_g\npanel P\nSay = warn \"g is {g:1} g\"\n\"g is {g}\"");
    ASSERT_EQ(read.lines_not_read.size(), 0u);
    EXPECT_EQ(read.screens[0].panels[0].lines[0].formula, "warn \"g is {(lat_g):1} g\"");
    EXPECT_EQ(read.screens[0].panels[0].lines[1].pieces[1].text, "(lat_g)");
}

TEST_F(Statements, SlotsRemembersModuleAndAbout) {
    const auto read = read_statements(
        "state fastest = 0\nstate n = -inf\nremember fastest = max(fastest, speed)\nremember n = n + 1\n"
        "remember n = n * 2\nmodule \"Mine\"\nmodule Other\nabout \"what it does\"");
    ASSERT_EQ(read.slots.size(), 2u);
    EXPECT_EQ(read.slots[1].initial, -std::numeric_limits<float>::infinity());
    ASSERT_EQ(read.remembers.size(), 3u);
    EXPECT_EQ(read.remembers[0].slot, 0u);
    EXPECT_EQ(read.remembers[2].slot, 1u);
    EXPECT_EQ(read.remembers[2].line, 5u);
    EXPECT_EQ(read.module_name, "Other");
    EXPECT_EQ(read.about, "what it does");
}

TEST_F(Statements, TheStarterDocumentReadsWhole) {
    const std::string_view starter = starter_document();
    EXPECT_EQ(starter.size(), 745u);
    EXPECT_EQ(std::count(starter.begin(), starter.end(), '\n'), 26);
    const auto read = read_statements(starter);
    EXPECT_TRUE(read.lines_not_read.empty());
    ASSERT_EQ(read.screens.size(), 1u);
    const UserScreen& s = read.screens[0];
    EXPECT_EQ(s.name, "YOURS");
    EXPECT_FALSE(s.named);
    EXPECT_EQ(s.columns, 2u);
    ASSERT_EQ(s.panels.size(), 4u);
    using K = PanelLineKind;
    const std::vector<std::pair<std::string, std::vector<K>>> outline{
        {"HOW HARD IT IS WORKING", {K::Number, K::Bar, K::Bar, K::Bar}},
        {"WHERE THE REVS ARE", {K::Number, K::Bar, K::Number}},
        {"OVER THE LAP", {K::LapLine, K::LapLine}},
        {"IN WORDS", {K::Sentence, K::Sentence}},
    };
    for (std::size_t i = 0; i < outline.size(); ++i) {
        EXPECT_EQ(s.panels[i].heading, outline[i].first);
        std::vector<K> kinds;
        for (const PanelLine& l : s.panels[i].lines) kinds.push_back(l.kind);
        EXPECT_EQ(kinds, outline[i].second) << outline[i].first;
    }
    const PanelLine& grip = s.panels[0].lines[1];
    EXPECT_EQ(grip.label, "Grip used");
    EXPECT_EQ(grip.unit, "%");
    EXPECT_EQ(grip.low, 0.0f);
    EXPECT_EQ(grip.high, 100.0f);
    EXPECT_EQ(grip.formula, "clamp((hypot(lat_g, lon_g)) / 1.6 * 100, 0, 100)");
    EXPECT_EQ(grip.line, 11u);
    EXPECT_EQ(s.panels[1].lines[2].unit, "");
    EXPECT_EQ(s.panels[3].lines[1].condition, "fuel < 5");
    EXPECT_EQ(s.panels[3].lines[0].pieces[5].text, "(hypot(lat_g, lon_g))");
}

TEST(LetText, SubstitutionAndWholeWords) {
    EXPECT_EQ(replace_whole_word("g + lat_g + gear + g", "g", "X"), "X + lat_g + gear + X");
    EXPECT_EQ(replace_whole_word("gg g_g ég g2 g", "g", "X"), "gg g_g ég g2 X");
    EXPECT_EQ(replace_whole_word("aaa", "aa", "X"), "aaa");
    EXPECT_EQ(replace_whole_word("", "g", "X"), "");
    const std::vector<LetDefinition> lets{{"g", "lat_g"}, {"gx", "2"}, {"pace", "speed"}};
    EXPECT_EQ(substitute_lets("g + gx + pace", lets), "(lat_g) + (2) + (speed)");
    EXPECT_EQ(substitute_lets("print \"g gx\" + g", lets), "print \"g gx\" + (lat_g)");
    EXPECT_EQ(substitute_lets("print \"{g} and g\"", lets), "print \"{(lat_g)} and g\"");

    // Longest names first, then definition order; a let put in is itself read by the shorter
    // lets after it, as one pass over the lets in that order does.
    const std::vector<LetDefinition> chained{{"brakeish", "brake or throttle"}, {"or", "7"}, {"ab", "1"}, {"a", "2"}};
    EXPECT_EQ(substitute_lets("brakeish", chained), "(brake (7) throttle)");
    EXPECT_EQ(substitute_lets("ab + a + b", chained), "(1) + (2) + b");
    EXPECT_EQ(substitute_lets("a or ab", chained), "(2) (7) (1)");
    std::vector<LetDefinition> named{{"a", "1"}, {"b", "2"}, {"a", "3"}};
    remove_named_entries(named, "a");
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0].name, "b");
}

TEST(LetText, GrowthIsBounded) {
    // Each let is ten copies of the one above: a handful of lines would otherwise ask for
    // gigabytes of formula text.
    std::string doc = "let a0 = speed\n";
    for (int i = 1; i < 12; ++i) {
        doc += "let a" + std::to_string(i) + " = ";
        for (int k = 0; k < 10; ++k) doc += (k ? "+a" : "a") + std::to_string(i - 1);
        doc += "\n";
    }
    const auto read = read_statements(doc);
    ASSERT_FALSE(read.lines_not_read.empty());
    EXPECT_EQ(read.lines_not_read[0], (LineNotRead{5, std::string(too_long_message)}));

    // Many rows of one large let share one budget for the whole document.
    std::string rows = "let a0 = speed\n";
    for (int i = 1; i < 4; ++i) {
        rows += "let a" + std::to_string(i) + " = ";
        for (int k = 0; k < 10; ++k) rows += (k ? "+a" : "a") + std::to_string(i - 1);
        rows += "\n";
    }
    rows += "panel P\n";
    for (int i = 0; i < 1000; ++i) rows += "R = a3\n";
    const auto many = read_statements(rows);
    ASSERT_FALSE(many.lines_not_read.empty());
    EXPECT_EQ(many.lines_not_read.back().message, std::string(too_long_message));
    EXPECT_GT(many.screens[0].panels[0].lines.size(), 100u);
}

TEST(InsteadLines, BecomeScreenLines) {
    const std::vector<std::string> expected{"screen A", "  screen A", "panel X", "\tscreen TELEMETRY / NOW",
                                            "screen ", "screen "};
    EXPECT_EQ(instead_line_to_screen("instead of A\n  instead A\r\npanel X\n\tinstead of TELEMETRY / NOW\ninstead of\n"
                                     "instead"),
              expected);
}

TEST(StatementNumbers, DecimalFormsInfAndNan) {
    EXPECT_EQ(read_statement_number("+2.5"), 2.5f);
    EXPECT_EQ(read_statement_number("-1e3"), -1000.0f);
    EXPECT_EQ(read_statement_number(".5"), 0.5f);
    EXPECT_EQ(read_statement_number("5."), 5.0f);
    EXPECT_EQ(read_statement_number("INF"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(read_statement_number("-Infinity"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(*read_statement_number("nan")));
    EXPECT_EQ(read_statement_number("1e60"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(read_statement_number("1e-60"), 0.0f);
    for (std::string_view bad : {"", "+", "-", "+-1", "1,5", "1 ", "zero", "0x10", "1e"}) {
        EXPECT_FALSE(read_statement_number(bad)) << bad;
    }
}


// Thousands of lets named in one long text: each let found there rescanned the whole text,
// seconds and tens of megabytes per compile, though no result grew past its cap.
TEST(LetText, WorkIsBoundedPerDocument) {
    std::string doc = "panel P\nR = 1\n";
    std::string names;
    for (int i = 0; i < 3000; ++i) {
        doc += "let n" + std::to_string(i) + " = 1\n";
        names += " n" + std::to_string(i);
    }
    doc += "let q = print \"" + names + "\"\n";
    for (int i = 0; i < 400; ++i) doc += "S = n" + std::to_string(i) + " + speed\n";
    const auto read = read_statements(doc);
    ASSERT_EQ(read.lines_not_read.size(), 1u);
    EXPECT_EQ(read.lines_not_read[0], (LineNotRead{3003, std::string(too_much_work_message)}));
    EXPECT_EQ(read.screens[0].panels[0].lines.size(), 401u);

    // Lines that each cost a share of it run out of the document's allowance together.
    std::string costly = doc.substr(0, doc.find("let q"));
    for (int i = 0; i < 40; ++i) costly += "S = print \"" + names.substr(0, 1800) + "\"\n";
    const auto many = read_statements(costly);
    ASSERT_FALSE(many.lines_not_read.empty());
    EXPECT_GT(many.lines_not_read.front().line, 3003u);
    EXPECT_EQ(many.lines_not_read.back(), (LineNotRead{3042, std::string(too_much_work_message)}));

}

}  // namespace
}  // namespace korvane::kvl
