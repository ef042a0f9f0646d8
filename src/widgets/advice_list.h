#pragma once

// The engineer's findings, one row each: a severity marker ("·" accent, "●" warning, "▲"
// alarm) beside the advice card. A row fades in over meter_time() the first time its
// identity (area, index in the list, headline) is drawn.
//
//   widgets::advice_list(findings, false, "nothing to say — the car is where it should be");
//   widgets::advice_row(0, top, true);

#include <span>
#include <string_view>

#include "engineer/advice.h"
#include "ui/colour.h"

namespace korvane::widgets {

ui::Rgba8 severity_colour(Severity severity);
std::string_view severity_marker(Severity severity);

void advice_row(std::size_t index, const Advice& finding, bool show_details);
void advice_list(std::span<const Advice> findings, bool show_details, std::string_view empty_text);

}  // namespace korvane::widgets
