#include "kvl/panel_lines.h"

#include <gtest/gtest.h>

#include "builtin_tabs.h"

namespace korvane::kvl {
namespace {

// The document's last line read inside a panel (or a canvas when `canvas`), with a slot n.
DocumentStatements in_panel(std::string_view line, bool canvas = false) {
    const std::string doc = std::string("state n = 0\n") + (canvas ? "paint C\n" : "panel P\n") + std::string(line);
    return read_statements(doc);
}

std::string message_in_panel(std::string_view line, bool canvas = false) {
    const auto read = in_panel(line, canvas);
    return read.lines_not_read.empty() ? "" : read.lines_not_read.back().message;
}

PanelLine only_line(const DocumentStatements& read) {
    static const PanelLine nothing;
    if (!read.lines_not_read.empty()) ADD_FAILURE() << read.lines_not_read.front().message;
    const auto& panels = read.screens.back().panels;
    if (panels.empty() || panels.back().lines.empty()) return nothing;
    return panels.back().lines.back();
}

TEST(Rows, Shapes) {
    using K = PanelLineKind;
    struct Case {
        std::string_view line;
        K kind;
        std::string label, unit;
        float low, high;
    };
    const Case cases[] = {
        {"Speed (km/h) = speed", K::Number, "Speed", "km/h", 0, 1},
        {"Speed = speed", K::Number, "Speed", "", 0, 1},
        {"Revs 0..9000 = rpm", K::Bar, "Revs", "", 0, 9000},
        {"~ Speed (km/h) 0..300 = speed", K::LapLine, "Speed", "km/h", 0, 300},
        {"~Speed = speed", K::LapLine, "Speed", "", 0, 1},
        {"Speed (km/h = speed", K::Number, "Speed (km/h", "", 0, 1},
        {"Odd () = speed", K::Number, "Odd", "", 0, 1},
        {"Bias (front %) -5..5.5 = brake_bias", K::Bar, "Bias", "front %", -5, 5.5f},
        {"Compare = speed == 1", K::Number, "Compare", "", 0, 1},
        {"Grip used (%) 0..100 = clamp(lat_g / 1.6 * 100, 0, 100)", K::Bar, "Grip used", "%", 0, 100},
    };
    for (const Case& c : cases) {
        const PanelLine row = only_line(in_panel(c.line));
        EXPECT_EQ(row.kind, c.kind) << c.line;
        EXPECT_EQ(row.label, c.label) << c.line;
        EXPECT_EQ(row.unit, c.unit) << c.line;
        EXPECT_EQ(row.low, c.low) << c.line;
        EXPECT_EQ(row.high, c.high) << c.line;
        EXPECT_EQ(row.line, 3u);
        EXPECT_EQ(row.mark, no_mark);
    }
}

TEST(Sentences, Shapes) {
    const PanelLine said = only_line(in_panel("\"Fuel — {fuel:1} L\" when fuel < 5"));
    EXPECT_EQ(said.kind, PanelLineKind::Sentence);
    EXPECT_EQ(said.condition, "fuel < 5");
    ASSERT_EQ(said.pieces.size(), 3u);
    EXPECT_EQ(only_line(in_panel("\"x\"whenspeed > 1")).condition, "speed > 1");  // no space needed after when
}

TEST(Marks, Shapes) {
    const PanelLine dot = only_line(in_panel("dot 10, 20 in alarm when speed > 200", true));
    EXPECT_EQ(dot.kind, PanelLineKind::Mark);
    EXPECT_EQ(dot.mark, static_cast<std::uint8_t>(MarkWord::Dot));
    EXPECT_EQ(dot.colour, ColourWord::Alarm);
    EXPECT_EQ(dot.condition, "speed > 200");
    EXPECT_EQ(dot.numbers, (std::vector<std::string>{"10", "20"}));

    const PanelLine swapped = only_line(in_panel("dot 1, 2 when fuel < 5 in warning", true));
    EXPECT_EQ(swapped.colour, ColourWord::Warning);
    EXPECT_EQ(swapped.condition, "fuel < 5");

    const PanelLine text = only_line(in_panel("text 10, 20 \"hi {speed:0}\" in good", true));
    EXPECT_EQ(text.colour, ColourWord::Good);
    EXPECT_EQ(text.numbers, (std::vector<std::string>{"10", "20"}));
    ASSERT_EQ(text.pieces.size(), 2u);
    EXPECT_EQ(text.pieces[0].text, "hi ");

    EXPECT_FALSE(only_line(in_panel("text 1, 2 \"look in good\"", true)).colour);
    EXPECT_EQ(only_line(in_panel("box 0, 0, max(1, 2), 10", true)).numbers.size(), 4u);
    EXPECT_EQ(only_line(in_panel("dot 10, , 20", true)).numbers.size(), 2u);
    const auto here = read_statements("paint MAP\npath x, y\nhere x, y, 4 in accent");
    EXPECT_TRUE(here.lines_not_read.empty());
    EXPECT_EQ(here.screens[0].panels[0].lines[1].numbers.size(), 3u);
}

TEST(PanelLines, Messages) {
    struct Case {
        std::string_view line;
        bool canvas;
        std::string_view message;
    };
    const Case cases[] = {
        {"= 5", false, "this row has no name — write `Something = a formula`"},
        {"~ = 5", false, "this row has no name — write `Something = a formula`"},
        {"(km/h) = speed", false, "this row has no name — write `Something = a formula`"},
        {"Speed =", false, "`Speed` has nothing after the `=`"},
        {"Revs 9000..0 = rpm", false, "`9000..0` is not a range like `0..100`"},
        {"Revs 5..5 = rpm", false, "`5..5` is not a range like `0..100`"},
        {"Revs a..b = rpm", false, "`a..b` is not a range like `0..100`"},
        {"Revs nan..5 = rpm", false, "`nan..5` is not a range like `0..100`"},
        {"Speed = speed +", false, "Speed: expected a number, a channel or (, found the end of the formula"},
        {"~ Kept = n + speed", false,
         "`Kept` is a line over the whole lap and `n` is something kept right now — there is no value of it anywhere "
         "else on the lap. Take the ~ off and it is a number."},
        {"~ Said = print \"hi\"", false,
         "`Said` is a line over the whole lap, and `print`, `warn`, `alert` and `title` only say anything about now. "
         "Take the ~ off, or move the action to a row of its own."},
        {"\"never closed", false, "this sentence never closes — put a `\"` on the end of it"},
        {"\"words\" when", false, "`when` is after the sentence. The only thing that goes there is `when a formula`"},
        {"\"words\" if fuel < 5", false,
         "`if fuel < 5` is after the sentence. The only thing that goes there is `when a formula`"},
        {"\"words\" when fuel <", false, "when: expected a number, a channel or (, found the end of the formula"},
        {"\"{nope} words\"", false, "{nope}: nope is not a channel or a function"},
        {"\"{speed\"", false, "a `{` in there never closes — every hole needs its `}`"},
        {"dot 1, 2", false,
         "`dot` is a thing you draw — it goes in a `paint SOMETHING` panel, not a `panel SOMETHING`. Write `dot x, y  "
         "(or dot x, y, size)`"},
        {"dot 10", true, "`dot x, y  (or dot x, y, size)` takes 2 numbers or 3, and was given 1"},
        {"dot", true, "`dot x, y  (or dot x, y, size)` takes 2 numbers or 3, and was given 0"},
        {"line 0, 0, 1", true, "`line x, y, x, y` takes 4 numbers, and was given 3"},
        {"arc 1, 2, 3, 4, 5, 6", true, "`arc x, y, radius, from, to` takes 5 numbers, and was given 6"},
        {"here 0.5, 0.5", true,
         "`here` puts a point on the map a `path` drew, and there is no `path` above it on this canvas. Write `path x, "
         "y` first."},
        {"text 10, 20", true, "`text x, y \"what to write\"` — the words are missing"},
        {"text 10, 20 \"open", true, "this text never closes — put a `\"` on the end of it"},
        {"ring 1, 2, nope", true, "nope: nope is not a channel or a function"},
        {"dot 1, 2 when speed >", true, "when: expected a number, a channel or (, found the end of the formula"},
        {"dot 1, 2 in blue", true, "2 in blue: expected the end of the formula, found in"},
    };
    for (const Case& c : cases) EXPECT_EQ(message_in_panel(c.line, c.canvas), c.message) << c.line;
    // The same lines without the ~ are plain numbers.
    EXPECT_EQ(message_in_panel("Kept = n + speed"), "");
    EXPECT_EQ(message_in_panel("Said = print \"hi\""), "");
}

TEST(TextFunctions, Splits) {
    using Parts = std::optional<std::pair<std::string_view, std::string_view>>;
    EXPECT_EQ(split_at_assignment("x <= 3"), Parts{});
    EXPECT_EQ(split_at_assignment("x != 3"), Parts{});
    EXPECT_EQ(split_at_assignment("a == b"), Parts{});
    EXPECT_EQ(split_at_assignment("x = y >= 3"), (Parts{{"x ", " y >= 3"}}));
    EXPECT_EQ(split_at_assignment("x = a == b"), (Parts{{"x ", " a == b"}}));
    EXPECT_EQ(split_at_assignment("="), (Parts{{"", ""}}));
    EXPECT_EQ(split_at_assignment("= 5"), (Parts{{"", " 5"}}));

    EXPECT_EQ(split_colour_suffix("dot 1, 2 in good"), std::pair(std::string_view("dot 1, 2"), std::optional(ColourWord::Good)));
    EXPECT_EQ(split_colour_suffix("dot 1, 2 in blue").second, std::nullopt);
    EXPECT_EQ(split_colour_suffix("text 1, 2 \"in the pits in good\"").second, std::nullopt);
    EXPECT_EQ(split_colour_suffix("x in good in the corner").second, std::nullopt);
    EXPECT_EQ(split_colour_suffix("x in  dim ").second, ColourWord::Dim);

    EXPECT_EQ(split_when_suffix("1, 2 when a when b"), (Parts{{"1, 2 when a", "b"}}));
    EXPECT_EQ(split_when_suffix("text 1, 2 \"say when ready\""), Parts{});
    EXPECT_EQ(split_when_suffix("whenever"), Parts{});

    std::size_t budget = 1 << 20;
    LetTable lets;
    lets.define("w", "width");
    EXPECT_EQ(split_mark_numbers("0, 0, max(w, 2), \"a, b\"", lets, budget),
              (std::vector<std::string>{"0", "0", "max((width), 2)", "\"a, b\""}));
    EXPECT_EQ(split_mark_numbers("", lets, budget), std::vector<std::string>{});
}

}  // namespace
}  // namespace korvane::kvl
