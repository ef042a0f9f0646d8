#pragma once

// Items laid left to right that wrap onto a further line when the next one would pass the
// area's right edge. Ask before each item with its width; the row keeps to ImGui's item
// spacing unless a space is asked for in between.
//
//   ui::FlowRow row;
//   for (auto& b : buttons) { row.item(widgets::button_width(b)); widgets::button(b, true); }

namespace korvane::ui {

class FlowRow {
public:
    FlowRow();

    // Horizontal space before the next item in place of the item spacing.
    void space(float px) { pending_space_ = px; }
    // Places the cursor for an item of this width: beside the last one when it fits (true),
    // else at the start of a new line.
    bool item(float width);

private:
    float right_ = 0.0f;
    float pending_space_ = -1.0f;
    bool first_ = true;
};

}  // namespace korvane::ui
