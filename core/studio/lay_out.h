#pragma once

// The house style a kept document is written in: statements at the left margin, rows,
// sentences and marks two spaces in, the "=" of neighbouring rows in one column, an empty
// line above each section and nowhere else, a line break after every line. Comments take the
// indentation of what follows them. Text inside double quotes is never changed.

#include <string>
#include <string_view>

#include "kvl/screen_document.h"

namespace korvane::studio {

enum class LineKind { Blank, Comment, Statement, Row };

LineKind line_kind(std::string_view trimmed);

std::string lay_out_document(std::string_view text);

// "Kept{ and laid out}. {} tabs, {} panels, {} things on them." for the compiled document.
std::string keep_report(const kvl::ScreenDocument& document, bool laid_out);

}  // namespace korvane::studio
