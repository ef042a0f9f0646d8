#pragma once

// One line of a key on the left and its value flush right, and the caption column beside
// the big laps-left number.
//
//   widgets::key_value_row("SIMULATOR", {"running", 14 * s, ui::look_good(), ui::Face::Sans});
//   widgets::section_with_contents("CLEAN LAPS", "7 of 9", ui::look_text());
//   widgets::laps_left_caption(3.2f, "fuel");   // more laps / fuel runs out first

#include <string>
#include <string_view>

#include "ui/text.h"

namespace korvane::widgets {

struct StyledText {
    std::string text;
    ui::TextStyle style;
};

void key_value_row(std::string_view key, StyledText value);
void section_with_contents(std::string_view key, std::string value, ui::Rgba8 colour);

// "more lap" from 1 to below 1.5 laps, else "more laps" ("0 more laps" is what a driver says).
std::string_view more_laps_word(float laps);
void laps_left_caption(float laps, std::string_view runs_out);

}  // namespace korvane::widgets
