#pragma once

// Where the captioned controls were drawn: every tab, sub-tab, button and menu entry the kit
// draws publishes its caption and the part of its box that could be seen, so a scripted run
// can press "TELEMETRY" or "START" with the pointer, through the control's own code, the way
// a user would. Window thread only; per ImGui context.
//
//   ui::publish_control("SAVE", bb.Min, bb.Max);     // where the control was drawn
//   auto at = ui::find_control("SAVE");              // the last whole frame's, if seen there

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>

namespace korvane::ui {

// A control as the last whole frame drew it: the box cut to what was visible.
struct DrawnControl {
    std::string caption;
    ImVec2 min;
    ImVec2 max;

    ImVec2 centre() const { return ImVec2((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f); }
};

// Records a control drawn in this frame. Only the part inside the current clip rectangle and
// the display counts; a control with no visible part is not recorded.
void publish_control(std::string_view caption, ImVec2 min, ImVec2 max);
// The same for the item just added (ImGui's last item rectangle).
void publish_last_item(std::string_view caption);

// The first control with exactly this caption in the last whole frame, in drawing order; or
// the `nth` after it (0: the first).
std::optional<DrawnControl> find_control(std::string_view caption, std::size_t nth = 0);
// Every control of the last whole frame, in drawing order.
std::vector<DrawnControl> drawn_controls();

}  // namespace korvane::ui
