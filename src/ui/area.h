#pragma once

// The drawing area a widget is placed in is ImGui's current window (or child window) with its
// layout cursor. This adds what ImGui lacks:
//  - automatic ids: each area hands out 1, 2, 3 … per frame under the current ID stack, so a
//    widget keeps its identity while the screen draws the same widgets before it;
//  - an opacity that every painter in the area multiplies in (a fading panel sets it);
//  - exact vertical spaces, and snapping to 1/32 px.
//
//   ImGuiID id = ui::next_auto_id();
//   ui::add_space(8.0f);

#include <imgui.h>

namespace korvane::ui {

ImGuiID next_auto_id();

float area_opacity();              // 1 unless something in this area set it this frame
void set_area_opacity(float opacity);
// The opacity a child area starts with: its parent's.
void inherit_area_opacity(float parent_opacity);

// Moves the layout cursor down by exactly px, on top of ImGui's item spacing.
void add_space(float px);

// To the nearest multiple of 1/32 px, halves away from zero.
float snap_32(float px);

void reset_area_state();

}  // namespace korvane::ui
