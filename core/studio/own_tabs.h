#pragma once

// Screens that stand where one of the program's own tabs was: the written copies of the four
// tabs that can be written in the language, the lines that start such a screen, what the
// studio lists of them, and handing them all back.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kvl/document.h"

namespace korvane::studio {

struct OwnTabTemplate {
    std::string_view target;
    std::string_view left_out;  // what the written copy cannot show
    std::string_view document;
};

std::span<const OwnTabTemplate> own_tab_templates();
// The row whose target equals this one, ignoring the case of ASCII letters.
const OwnTabTemplate* own_tab_template(std::string_view target);

// The tab, or the tab, " / " and the sub-tab, that the screen stands in for; none otherwise.
std::optional<std::string> stand_in_text(const kvl::UserScreen& screen);

// The lines EDIT IT (with a template) or TAKE IT OVER (without) append for the target.
std::string own_tab_lines(std::string_view target);

struct ReplacementSummary {
    std::string label;
    std::size_t panels = 0;
    std::size_t things = 0;
};
std::optional<ReplacementSummary> replacement_summary(const kvl::UserScreen& screen);
// "{} panel(s), {} thing(s) on them".
std::string replacement_counts(const ReplacementSummary& summary);

// Every `instead of …` line made a `screen …` line, the lines joined with no final break.
std::string give_all_tabs_back(std::string_view text);

}  // namespace korvane::studio
