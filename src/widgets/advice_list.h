#pragma once

// The engineer's findings, one row each: a severity marker ("·" accent, "●" warning, "▲"
// alarm) beside the advice card. A row fades in over meter_time() the first time its
// identity is drawn: the area, what the finding is about (category, topic and subject) and
// how many rows before it in its list were about the same thing. A finding whose numbers
// change, or that moves up or down its list, stays shown; only its text changes.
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

void advice_row(std::size_t repeat, const Advice& finding, bool show_details);
// The finding on one line: marker, headline and "»  action", cut at the area's right edge;
// with `rest`, the card's items, confidence and details under it.
void advice_headline_row(const Advice& finding, bool rest = false);
// How tall the one-line row is, and with its rest when that holds one item, the confidence
// and the four lines of WHY, WHAT IT DID, CHECK NEXT LAP and SEEN.
float advice_headline_row_height(bool rest = false);
void advice_list(std::span<const Advice> findings, bool show_details, std::string_view empty_text);

}  // namespace korvane::widgets
