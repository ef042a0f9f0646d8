#pragma once

// Puts the 3D circuit's shapes (circuit_scene.h) onto an ImGui draw list: meshes with a colour
// per vertex on the font atlas's white pixel, lines, circles, the read-out card and texts, each
// in the kit's premultiplied colours times the area's opacity.

#include <imgui.h>

#include <string_view>

#include "circuit/circuit_scene.h"

namespace korvane::circuit {

void paint_list(ImDrawList* dl, const PaintList& list);

// The width of a text in the face the view's labels use.
float label_width(std::string_view text, float size);

}  // namespace korvane::circuit
