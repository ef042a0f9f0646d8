#pragma once

// Small layout pieces the studio's panels share: a row of items that wraps onto further lines,
// a heading or caption in one of the studio's text styles, and a section header.

#include <imgui.h>

#include <string_view>

#include "ui/colour.h"

namespace korvane::kvl {

// Items side by side, moved to a new line when the next one would pass the area's right edge.
class FlowRow {
public:
    FlowRow();
    // Before an item of this width; `gap` points after the one before it.
    void next(float width, float gap = -1.0f);

private:
    float right_;
    bool first_ = true;
};

// Text at `base` points × text scale in a colour, one line, as an item of a row; a caption of
// a row of buttons stands in the middle of their height.
void row_text(FlowRow& row, std::string_view text, float base, ui::Rgba8 colour);
void row_caption(FlowRow& row, std::string_view text, float base, ui::Rgba8 colour);
// A heading at 11 points in the accent colour, on a line of its own.
void studio_heading(std::string_view text);
// A line at 11 points in a colour, wrapped at the area's width.
void studio_line(std::string_view text, ui::Rgba8 colour);

}  // namespace korvane::kvl
