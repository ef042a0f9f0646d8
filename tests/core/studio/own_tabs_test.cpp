#include <gtest/gtest.h>

#include <algorithm>

#include "kvl/screen_document.h"
#include "program_tabs.h"
#include "studio/own_tabs.h"
#include "studio/texts.h"

namespace korvane::studio {
namespace {

std::size_t line_count(std::string_view text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

// Every built-in document: its exact size and line count, a final line feed, and nothing in it
// that the screen language cannot read.
TEST(BuiltInDocuments, ExactAndReadable) {
    testing::publish_some_program_tabs();
    struct Case {
        std::string_view label;
        std::string_view text;
        std::size_t bytes;
        std::size_t lines;
    };
    std::vector<Case> cases;
    const std::size_t template_sizes[][2] = {{488, 24}, {196, 13}, {909, 41}, {307, 13}};
    for (std::size_t i = 0; i < own_tab_templates().size(); ++i) {
        const OwnTabTemplate& t = own_tab_templates()[i];
        cases.push_back({t.target, t.document, template_sizes[i][0], template_sizes[i][1]});
    }
    const std::size_t example_sizes[] = {745, 519, 679, 1165, 1148, 1180, 433};
    const std::size_t example_lines[] = {26, 23, 16, 36, 35, 33, 13};
    ASSERT_EQ(start_from_examples().size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        const StartFromExample& e = start_from_examples()[i];
        cases.push_back({e.label, e.document, example_sizes[i], example_lines[i]});
    }
    for (const Case& c : cases) {
        EXPECT_EQ(c.text.size(), c.bytes) << c.label;
        EXPECT_EQ(line_count(c.text), c.lines) << c.label;
        EXPECT_TRUE(c.text.ends_with('\n')) << c.label;
        const auto doc = kvl::compile_document(c.text);
        EXPECT_TRUE(doc.statements.lines_not_read.empty())
            << c.label << ": line " << (doc.statements.lines_not_read.empty() ? 0 : doc.statements.lines_not_read[0].line)
            << " " << (doc.statements.lines_not_read.empty() ? "" : doc.statements.lines_not_read[0].message);
    }
    std::vector<std::string_view> targets;
    for (const OwnTabTemplate& t : own_tab_templates()) targets.push_back(t.target);
    EXPECT_EQ(targets, (std::vector<std::string_view>{"TELEMETRY / NOW", "TELEMETRY / OVER THE LAP", "DASHBOARD",
                                                      "STRATEGY"}));
}

TEST(OwnTabs, TemplatesAreFoundIgnoringAsciiCase) {
    ASSERT_NE(own_tab_template("telemetry / now"), nullptr);
    EXPECT_EQ(own_tab_template("telemetry / now")->target, "TELEMETRY / NOW");
    EXPECT_EQ(own_tab_template("Dashboard")->target, "DASHBOARD");
    EXPECT_EQ(own_tab_template("TELEMETRY /  NOW"), nullptr);
    EXPECT_EQ(own_tab_template("ENGINEER / PRESSURES"), nullptr);
}

TEST(OwnTabs, TheLinesEditItAndTakeItOverAppend) {
    testing::publish_some_program_tabs();
    EXPECT_EQ(own_tab_lines("SETUP / ON DISK"), "\ninstead of SETUP / ON DISK\n\npanel MY ON DISK\n  Speed (km/h) = speed\n");
    EXPECT_EQ(own_tab_lines("GUIDE"), "\ninstead of GUIDE\n\npanel MY GUIDE\n  Speed (km/h) = speed\n");
    EXPECT_EQ(own_tab_lines("ENGINEER / post-stint"),
              "\ninstead of ENGINEER / post-stint\n\npanel MY POST-STINT\n  Speed (km/h) = speed\n");
    EXPECT_EQ(own_tab_lines("STRATEGY"), "\ninstead of STRATEGY\n" + std::string(own_tab_template("STRATEGY")->document));

    struct Case {
        const char* before;
        std::size_t screens;  // after appending DASHBOARD
    };
    for (const Case c : {Case{"panel MINE\nA = 1", 2}, Case{"panel MINE\nA = 1\n", 2}, Case{"", 1}}) {
        const std::string text = c.before + own_tab_lines("DASHBOARD");
        EXPECT_NE(text.find("\ninstead of DASHBOARD\n"), std::string::npos) << "on a line of its own: " << c.before;
        const auto doc = kvl::compile_document(text);
        EXPECT_TRUE(doc.statements.lines_not_read.empty()) << c.before;
        ASSERT_EQ(doc.statements.screens.size(), c.screens) << c.before;
        EXPECT_EQ(stand_in_text(doc.statements.screens.back()), "DASHBOARD");
    }
    EXPECT_NE(std::string("A = 1\n").append(own_tab_lines("DASHBOARD")).find("A = 1\n\ninstead"), std::string::npos)
        << "after a final line feed an empty line comes first";
}

TEST(OwnTabs, WhatStandsInFrontIsCountedAndGivenBack) {
    testing::publish_some_program_tabs();
    const auto doc = kvl::compile_document(
        "instead of DASHBOARD\npanel ONE\nSpeed = speed\n"
        "  instead of ANALYSIS / CORNERS\npanel A\npanel B\n"
        "screen MINE\npanel C\n");
    std::vector<ReplacementSummary> found;
    for (const auto& s : doc.statements.screens) {
        if (auto r = replacement_summary(s)) found.push_back(*r);
    }
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].label, "DASHBOARD");
    EXPECT_EQ(replacement_counts(found[0]), "1 panel, 1 thing on them");
    EXPECT_EQ(found[1].label, "ANALYSIS / CORNERS");
    EXPECT_EQ(replacement_counts(found[1]), "2 panels, 0 things on them");

    EXPECT_EQ(give_all_tabs_back("instead of DASHBOARD\r\npanel P\r\n  instead of ANALYSIS / CORNERS\npanel Q\n"),
              "screen DASHBOARD\npanel P\n  screen ANALYSIS / CORNERS\npanel Q");
    EXPECT_EQ(give_all_tabs_back(""), "");
}

TEST(BuiltInTexts, TheTablesAreWhole) {
    EXPECT_EQ(put_in_snippets().size(), 12u);
    EXPECT_EQ(formula_help_rows().size(), 7u);
    EXPECT_EQ(line_help_rows().size(), 26u);
    EXPECT_EQ(put_in_snippets()[5].text, "\npanel WHAT IT IS ABOUT");
    for (const Snippet& s : put_in_snippets()) {
        const auto doc = kvl::compile_document(std::string("panel P\n").append(s.text));
        EXPECT_TRUE(doc.statements.lines_not_read.empty()) << s.label;
    }
}

}  // namespace
}  // namespace korvane::studio
