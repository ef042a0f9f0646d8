#pragma once

// Meters: one number as a thin 8 px bar inside a panel. The shown value moves toward a new
// one over meter_time() (ui/motion.h); a bar is keyed by the area's next automatic id. Bars
// carry tick marks at the quarters while the look's bars are Marked.
//
//   widgets::meter("THROTTLE", 0.8f, "80 %", ui::look_good());
//   widgets::percent_meter("CONSISTENCY", 45.4f);      // "45 %"
//   widgets::fraction_bar(0.6f, "1:24.012  +0.56", ui::look_accent());
//   widgets::balance_meter("STEERING", -0.3f, "L 30 %", ui::look_accent());

#include <string>
#include <string_view>

#include "ui/colour.h"

namespace korvane::widgets {

inline constexpr float meter_bar_height = 8.0f;
inline constexpr float fraction_bar_min_row = 122.0f;
inline constexpr float fraction_bar_min_bar = 24.0f;

// The percent with no decimals, a space and "%", halves to even: 45.4 → "45 %".
std::string percent_text(float percent);

void meter_bar(float fraction, ui::Rgba8 colour, float width);
void meter(std::string_view label, float fraction, std::string_view value_text, ui::Rgba8 colour);
void percent_meter(std::string_view label, float percent);
// `text_column`: the room the text takes at least, so the bars of a list start at one x.
void fraction_bar(float fraction, std::string_view text, ui::Rgba8 colour, float text_column = 0.0f);
void balance_meter(std::string_view label, float balance, std::string_view value_text, ui::Rgba8 colour);

}  // namespace korvane::widgets
