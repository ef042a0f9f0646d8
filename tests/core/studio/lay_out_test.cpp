#include <gtest/gtest.h>

#include "kvl/screen_document.h"
#include "kvl/unicode.h"
#include "program_tabs.h"
#include "studio/lay_out.h"

namespace korvane::studio {
namespace {

TEST(LayOut, TheHouseStyle) {
    const std::string text =
        "screen MINE\n"
        "panel SPEED\n"
        "Speed (km/h) = speed\n"
        "Temp (°C)=tyre_temp_fl\n"
        "\"Doing {speed:0} km/h.\"\n"
        "# tyres next\n"
        "panel TYRES\n"
        "\n"
        "FL = tyre_temp_fl";
    const std::string laid = lay_out_document(text);
    EXPECT_EQ(laid,
              "screen MINE\n"
              "\n"
              "panel SPEED\n"
              "  Speed (km/h) = speed\n"
              "  Temp (°C)    = tyre_temp_fl\n"
              "  \"Doing {speed:0} km/h.\"\n"
              "\n"
              "# tyres next\n"
              "\n"
              "panel TYRES\n"
              "  FL = tyre_temp_fl\n");
    EXPECT_EQ(keep_report(kvl::compile_document(laid), laid != text),
              "Kept and laid out. 1 tabs, 2 panels, 4 things on them.");
    EXPECT_EQ(lay_out_document(laid), laid) << "the house style is its own layout";
    EXPECT_EQ(keep_report(kvl::compile_document(laid), false), "Kept. 1 tabs, 2 panels, 4 things on them.");
}

TEST(LayOut, Cases) {
    struct Case {
        const char* name;
        const char* text;
        const char* laid;
    };
    const Case cases[] = {
        {"only blank lines", "\n  \n\t\r\n", ""},
        {"nothing", "", ""},
        {"a comment above rows goes in with them and ends the run above it",
         "panel P\nLonger label = 1\n# front\nFL = 2\nFR = 3\n",
         "panel P\n  Longer label = 1\n  # front\n  FL = 2\n  FR = 3\n"},
        {"a comment at the very end stays at the margin", "panel P\nA = 1\n# the end",
         "panel P\n  A = 1\n# the end\n"},
        {"a comment above a section has the empty line above it", "let a = 1\n\n# then\n\npanel P\n",
         "let a = 1\n\n# then\n\npanel P\n"},
        {"comparisons are no assignment", "panel P\nx == 1\nx <= 1\nSpeed = 2\n",
         "panel P\n  x == 1\n  x <= 1\n  Speed = 2\n"},
        {"paint and columns take no empty line; a first panel neither", "panel A\ncolumns 2\npaint MAP 200\ndot 0.5, 0.5",
         "panel A\ncolumns 2\npaint MAP 200\n  dot 0.5, 0.5\n"},
        {"an = inside quotes is the words'", "panel P\ntext 0.5, 0.5 \"a  =  b\"\nLong one = 1\n",
         "panel P\n  text 0.5, 0.5 \"a  =  b\"\n  Long one = 1\n"},
        {"quoted words keep their spaces", "panel P\n  \"x   = {speed:0}\"   when speed > 1  \nV=  \"  a \" \n",
         "panel P\n  \"x   = {speed:0}\"   when speed > 1\n  V = \"  a \"\n"},
        {"CR LF line ends and indentation", "  panel P\r\n    A=1\r\n  BB = 2\r\n", "panel P\n  A  = 1\n  BB = 2\n"},
        {"statements at the margin", "  let g = hypot(lat_g, lon_g)\n  state s = 0\n  remember s = s + 1\n",
         "let g = hypot(lat_g, lon_g)\nstate s = 0\nremember s = s + 1\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(lay_out_document(c.text), c.laid) << c.name;
}

TEST(LayOut, FirstWordAndKinds) {
    EXPECT_EQ(kvl::first_word("  panel  X"), "panel");
    EXPECT_EQ(kvl::first_word("\u00a0\u2003screen A"), "screen") << "Unicode white space";
    EXPECT_EQ(kvl::first_word("   "), "");
    EXPECT_EQ(line_kind("Panel X"), LineKind::Row) << "statement words are case-sensitive";
    EXPECT_EQ(line_kind("columns 2"), LineKind::Statement);
    EXPECT_EQ(line_kind("#x"), LineKind::Comment);
    EXPECT_EQ(line_kind(""), LineKind::Blank);
}

TEST(LayOut, TheReportCountsNamedTabsOnly) {
    testing::publish_some_program_tabs();
    const auto doc = kvl::compile_document(
        "panel FIRST\nA = 1\nscreen ONE\npanel P\nB = 2\nC = 3\ninstead of DASHBOARD\npanel Q\n"
        "instead of ANALYSIS / CORNERS\npanel R\nD = 4\n");
    EXPECT_EQ(keep_report(doc, false), "Kept. 2 tabs, 4 panels, 4 things on them.")
        << "ONE and DASHBOARD are tabs; the implicit screen and a sub-tab are not";
}

}  // namespace
}  // namespace korvane::studio
