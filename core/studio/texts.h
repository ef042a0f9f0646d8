#pragma once

// The studio's built-in texts: the lines PUT IN offers, the reference of what a formula and a
// line can be, and the documents START FROM loads.

#include <span>
#include <string_view>

namespace korvane::studio {

struct Snippet {
    std::string_view label;
    std::string_view text;
};

struct HelpRow {
    std::string_view form;
    std::string_view explanation;
};

struct StartFromExample {
    std::string_view label;
    std::string_view document;
};

std::span<const Snippet> put_in_snippets();
std::span<const HelpRow> formula_help_rows();
std::span<const HelpRow> line_help_rows();
std::span<const StartFromExample> start_from_examples();

}  // namespace korvane::studio
