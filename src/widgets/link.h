#pragma once

// Text that opens something when clicked: painted in its style, with the hand pointer over
// it, and published under its text for a scripted run.
//
//   if (widgets::text_link("what changed →", style)) open(...);

#include <string_view>

#include "ui/text.h"

namespace korvane::widgets {

bool text_link(std::string_view text, const ui::TextStyle& style);

}  // namespace korvane::widgets
