#include "studio/texts.h"

#include <array>

#include "kvl/document_files.h"

namespace korvane::studio {
namespace {

constexpr std::string_view two_tabs =
    "# One document, two tabs. `screen NAME` starts another one, and a name\n"
    "# given above them both is in scope for both.\n"
    "let g = hypot(lat_g, lon_g)\n"
    "\n"
    "screen HANDS\n"
    "columns 2\n"
    "\n"
    "panel WHAT YOU ARE DOING\n"
    "Throttle (%) 0..100 = throttle * 100\n"
    "Brake (%) 0..100 = brake * 100\n"
    "Steering (%) = abs(steer) * 100\n"
    "\n"
    "panel WHAT THE CAR IS DOING\n"
    "Combined g (g) = g\n"
    "Speed (km/h) = speed\n"
    "Slip (%) 0..100 = clamp(slip * 100, 0, 100)\n"
    "\n"
    "screen ENGINE\n"
    "\n"
    "panel REVS\n"
    "Now (rpm) = rpm\n"
    "Of the top (%) 0..100 = rpm / 8000 * 100\n"
    "~ Over the lap (rpm) = rpm\n";

constexpr std::string_view in_words =
    "# A line in quotes is a sentence, and `{…}` in it is a formula.\n"
    "# `{fuel:1}` is one decimal place; two is the default.\n"
    "# Put `when` after the closing quote and the line only appears when it\n"
    "# is true — which is how a warning is written.\n"
    "let g = hypot(lat_g, lon_g)\n"
    "\n"
    "panel WHERE YOU ARE\n"
    "\"Doing {speed:0} km/h in gear {gear:0}, at {rpm:0} rpm.\"\n"
    "\"That is {distance * 100:0}% of the way round.\"\n"
    "\"Pulling {g:2} g.\"\n"
    "\n"
    "panel ONLY WHEN IT MATTERS\n"
    "\"Fuel is low — {fuel:1} L left.\" when fuel < 5\n"
    "\"Both feet down.\" when brake > 0.05 and throttle > 0.05\n"
    "\"Coasting — nothing is asked of the car.\" when throttle < 0.03 and brake < 0.03\n"
    "\"You are past the limit at {g:2} g.\" when g > 1.6\n";

constexpr std::string_view against_your_best_lap =
    "# `best(f)` is what f was at this place on your quickest lap, and\n"
    "# `last(f)` on the one you just finished. Both are a gap until there is\n"
    "# such a lap — never a nought, which would read as \"exactly on it\".\n"
    "\n"
    "# `time` is seconds since the lap started, so this is the delta every\n"
    "# driver watches: how far ahead or behind your best lap you are, now.\n"
    "let gap = time - best(time)\n"
    "let delta = speed - best(speed)\n"
    "\n"
    "screen VERSUS\n"
    "columns 2\n"
    "\n"
    "panel AHEAD OR BEHIND\n"
    "Delta (s) = if gap > 0 then warn \"behind your best\" else gap\n"
    "\"{-gap:2} seconds up on your best lap.\" when gap < -0.01\n"
    "\"{gap:2} seconds down on your best lap.\" when gap > 0.01\n"
    "\n"
    "panel HERE, AGAINST YOUR BEST\n"
    "Now (km/h) = speed\n"
    "Your best had (km/h) = best(speed)\n"
    "Difference (km/h) = if delta < -0.5 then alert \"losing it here\" else delta\n"
    "\n"
    "panel AND AGAINST THE LAST ONE\n"
    "Last lap had (km/h) = last(speed)\n"
    "Difference (km/h) = speed - last(speed)\n"
    "Braking then (%) 0..100 = last(brake) * 100\n"
    "\n"
    "panel OVER THE LAP\n"
    "~ This lap (km/h) = speed\n"
    "~ Your best (km/h) = best(speed)\n"
    "~ Difference (km/h) = delta\n"
    "\n"
    "paint WHERE YOU ARE ON IT 200\n"
    "path x, y in dim\n"
    "here x, y, 0.02 in accent\n"
    "here x, y, 0.035 in alarm when delta < -2\n";

constexpr std::string_view a_rev_counter =
    "# `paint` is a panel you draw on. The space is 0 to 1 across and 0 to 1\n"
    "# down; a radius is a fraction of the shorter side, so a ring is round on\n"
    "# a canvas of any shape. Angles are degrees, 0 straight up, clockwise.\n"
    "let turn = rpm / 8000\n"
    "\n"
    "screen DIALS\n"
    "columns 2\n"
    "\n"
    "paint REVS 220\n"
    "ring 0.5, 0.55, 0.38 in dim\n"
    "arc 0.5, 0.55, 0.38, -130, 130 in dim\n"
    "arc 0.5, 0.55, 0.38, -130, -130 + turn * 260 in accent\n"
    "arc 0.5, 0.55, 0.38, 110, 130 in alarm\n"
    "line 0.5, 0.55, 0.5 + sin(-130 + turn * 260) * 0.3, 0.55 - cos(-130 + turn * 260) * 0.3\n"
    "text 0.5, 0.55 \"{rpm:0}\"\n"
    "text 0.5, 0.78 \"rpm\" in dim\n"
    "dot 0.5, 0.16, 0.05 in alarm when rpm > 7600\n"
    "\n"
    "paint WHAT YOUR FEET ARE DOING 220\n"
    "box 0.20, 1 - throttle, 0.18, throttle in good\n"
    "box 0.60, 1 - brake, 0.18, brake in alarm\n"
    "text 0.29, 0.94 \"{throttle * 100:0}%\" in dim\n"
    "text 0.69, 0.94 \"{brake * 100:0}%\" in dim\n"
    "\n"
    "paint THE TRACK YOU ARE ON 220\n"
    "path x, y in dim\n"
    "here x, y, 0.025 in accent\n"
    "\n"
    "paint WHERE THE GRIP WENT 220\n"
    "ring 0.5, 0.5, 0.45 in dim\n"
    "ring 0.5, 0.5, 0.30 in dim\n"
    "ring 0.5, 0.5, 0.15 in dim\n"
    "line 0.05, 0.5, 0.95, 0.5 in dim\n"
    "line 0.5, 0.05, 0.5, 0.95 in dim\n"
    "dot 0.5 + lat_g * 0.3, 0.5 - lon_g * 0.3, 0.03 in accent\n";

constexpr std::string_view a_little_application =
    "# Everything at once: a name for the whole thing, something kept between\n"
    "# frames, a sentence, a warning that is only there when it is true, and a\n"
    "# row that colours itself by saying what is wrong.\n"
    "module \"How It Is Going\"\n"
    "about \"My best so far, and what to do about it.\"\n"
    "\n"
    "state fastest = 0\n"
    "state this_lap = 0\n"
    "state seen = 0\n"
    "\n"
    "remember fastest = max(fastest, speed)\n"
    "# `time` is seconds since the lap started, so it goes back to nought at\n"
    "# the line — which is how anything is counted per lap rather than\n"
    "# per session.\n"
    "remember this_lap = time < 1 ? speed : max(this_lap, speed)\n"
    "remember seen = seen + (speed > 5 ? 1 : 0)\n"
    "\n"
    "screen MY OWN\n"
    "\n"
    "panel HOW IT IS GOING\n"
    "Now (km/h) = speed\n"
    "Best (km/h) = fastest\n"
    "Best this lap (km/h) = this_lap\n"
    "Off the best (km/h) = fastest - speed\n"
    "\"You have been moving for about {seen / 60:0} seconds.\"\n"
    "\n"
    "panel WHAT IT THINKS\n"
    "Revs = if rpm > 7600 then alert \"ease off — that is the limiter\" else rpm\n"
    "Fuel = if fuel < 5 then warn \"box this lap\" else fuel\n"
    "# An action can rename the tab, which is the one thing you can still see\n"
    "# with the screen closed.\n"
    "Box = if fuel < 5 then title \"BOX NOW\" else fuel\n"
    "\"Nothing to report.\" when rpm <= 7600 and fuel >= 5\n";

constexpr std::string_view trail_braking =
    "# How much of the lap is spent doing two things at once.\n"
    "# `a ? b : c` is the short way to write `if a then b else c`.\n"
    "let hard = brake > 0.05 ? 1 : 0\n"
    "let turning = abs(lat_g) > 0.5 ? 1 : 0\n"
    "\n"
    "panel RIGHT NOW\n"
    "Braking and turning = hard * turning\n"
    "Both feet down = brake > 0.05 and throttle > 0.05 ? 1 : 0\n"
    "Coasting = throttle < 0.03 and brake < 0.03 ? 1 : 0\n"
    "\n"
    "panel OVER THE LAP\n"
    "~ Trail braking = hard * turning\n"
    "~ Brake (%) = brake * 100\n";

constexpr HelpRow line_help_table[] = {
    {"Name (unit) = formula",
     "A number, read at a glance from a metre away."},
    {"Name (unit) low..high = formula",
     "A range makes it a bar — a bar is the thing that needs two ends."},
    {"~ Name (unit) = formula",
     "A line over the lap."},
    {"\"Words with {a formula} in them.\"",
     "A sentence. `{fuel:1}` is one decimal place; two is the default."},
    {"\"…\" when formula",
     "Only shown while that reads as true — which is how a warning is written.          Sentences only: a reading that vanished could not be told from one you deleted."},
    {"panel HEADING",
     "Starts a box. The rows after it go in it."},
    {"paint HEADING 200",
     "Starts a canvas, that many points tall. What goes on it is marks."},
    {"dot x, y  ·  dot x, y, size",
     "On a canvas: a point. Every number is a formula."},
    {"line x, y, x, y",
     "On a canvas: a straight piece."},
    {"box x, y, width, height",
     "On a canvas: a rectangle."},
    {"ring x, y, radius",
     "On a canvas: a circle, drawn round."},
    {"arc x, y, radius, from, to",
     "On a canvas: part of one. Degrees, 0 straight up, going clockwise."},
    {"text x, y \"…\"",
     "On a canvas: words, with the same holes a sentence has."},
    {"here across, along",
     "On a canvas: a point in the space the `path` above it drew —          `here x, y` is where the car is on the map."},
    {"path across, along",
     "On a canvas: the whole lap as a shape — `path x, y` is a map of the          track you are on. Fitted to the canvas, so the numbers need no scaling."},
    {"… in accent",
     "Any mark, in a named colour: accent, highlight, good, warning, alarm, text, dim."},
    {"… when formula",
     "Any mark, only while that is true — which is how a warning light is drawn."},
    {"screen NAME",
     "Starts a tab. A document with no `screen` in it draws under the editor and          nowhere else."},
    {"instead of DASHBOARD",
     "Starts a tab standing where one of the program's own was."},
    {"instead of ANALYSIS / CORNERS",
     "The same for one sub-tab. The others stay the program's own, and the strip above stays where it was."},
    {"columns 2",
     "How many panels sit side by side, 1 to 4."},
    {"let name = formula",
     "Names a piece of maths for the rows below."},
    {"state name = 0",
     "Declares something kept between frames, and the number it starts at."},
    {"remember name = formula",
     "Writes to it, once a frame, in the order written."},
    {"module \"Name\"  ·  about \"…\"",
     "What the whole document calls itself. It appears on MODULES beside the          program’s own."},
    {"# anything",
     "A note to yourself."},
};

constexpr Snippet snippet_table[] = {
    {"A NUMBER", "Speed (km/h) = speed"},
    {"A BAR", "Throttle (%) 0..100 = throttle * 100"},
    {"A LINE", "~ Speed (km/h) = speed"},
    {"A SENTENCE", "\"Doing {speed:0} km/h in gear {gear:0}.\""},
    {"A WARNING", "\"Fuel is low — {fuel:1} L left.\" when fuel < 5"},
    {"A PANEL", "\npanel WHAT IT IS ABOUT"},
    {"A CANVAS", "\npaint WHAT IT IS ABOUT 200\nring 0.5, 0.5, 0.4 in dim\ndot 0.5, 0.5, 0.05"},
    {"A MAP OF THE TRACK", "\npaint THE TRACK YOU ARE ON 220\npath x, y in dim\nhere x, y, 0.025 in accent"},
    {"A NAME", "let grip = hypot(lat_g, lon_g)"},
    {"SOMETHING KEPT", "state fastest = 0\nremember fastest = max(fastest, speed)"},
    {"ANOTHER TAB", "\nscreen MY OTHER ONE\npanel SOMETHING"},
    {"A NAME FOR ALL OF IT", "module \"What I Made\"\nabout \"What it is for.\""},
};

constexpr HelpRow formula_help_table[] = {
    {"+ - * / %", "The arithmetic, in the usual order."},
    {"^", "Power. Right to left, so 2 ^ 3 ^ 2 is 512."},
    {"( )", "Brackets, up to thirty-two deep."},
    {"< <= > >= == !=", "Comparisons. They give 1 or 0."},
    {"and or not", "Logic, in words rather than symbols."},
    {"if … then … else …", "A choice. Both sides are worked out, so neither can be slow."},
    {"? :", "The same choice, written short: speed > 100 ? 1 : 0."},
};

}  // namespace

std::span<const Snippet> put_in_snippets() { return snippet_table; }
std::span<const HelpRow> formula_help_rows() { return formula_help_table; }
std::span<const HelpRow> line_help_rows() { return line_help_table; }

std::span<const StartFromExample> start_from_examples() {
    static const std::array<StartFromExample, 7> table = {{
        {"THE EXAMPLE", kvl::starter_document()},
        {"TWO TABS", two_tabs},
        {"IN WORDS", in_words},
        {"AGAINST YOUR BEST LAP", against_your_best_lap},
        {"A REV COUNTER YOU DREW", a_rev_counter},
        {"A LITTLE APPLICATION", a_little_application},
        {"TRAIL BRAKING", trail_braking},
    }};
    return table;
}

}  // namespace korvane::studio
