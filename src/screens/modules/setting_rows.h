#pragma once

// The own settings of two modules, drawn in their detail panel on the MODULES screen: the
// call-out line's two choices (callout.json) and the motion choices (motion.json). Each
// reads its file anew every frame it is drawn and writes it in the frame of a change. The
// call-out line itself is drawn here too, inside the frame the window puts over every screen.
//
//   callout_settings_section();          // the "callout" module's detail
//   motion_settings_group();             // the "motion" module's detail, while motion is on
//   callout_line_body(whole, finding, colour);

#include <optional>
#include <string_view>

#include "engineer/advice.h"
#include "look/motion_settings.h"
#include "modules/module_records.h"
#include "ui/colour.h"

namespace korvane {

std::string_view callout_when_explanation(CalloutWhen when);
std::string_view callout_much_explanation(CalloutMuch much);

// One row of buttons each; a click on another value answers it.
std::optional<CalloutWhen> callout_when_choices(CalloutWhen current);
std::optional<CalloutMuch> callout_much_choices(CalloutMuch current);
void callout_settings_section();

// The line's contents: the finding's whole row, or category, verdict and action on one row.
void callout_line_body(bool whole, const Advice& finding, ui::Rgba8 colour);
void callout_line_row(const Advice& finding, ui::Rgba8 colour);

// 10 points, the heading at 11 × text scale in the accent colour, 4 points.
void module_setting_heading(std::string_view text);
// 4 points, the note at 11 × text scale, weak.
void module_setting_note(std::string_view text);

std::string_view motion_switch_title(std::size_t index);
std::string_view motion_switch_explanation(std::size_t index);
bool motion_switch(const MotionChosen& chosen, std::size_t index);

void motion_settings_group();

}  // namespace korvane
