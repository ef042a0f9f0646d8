#pragma once

// The launcher's moving backdrop: a halo high in the window and three waves in the look's
// accent, good and alarm colours, always drawn and always moving (the look's own backdrop
// choices are for behind the screens).

#include <imgui.h>

#include "app/geometry.h"

namespace korvane {

// Paints onto the list, under whatever is drawn after it, at `seconds` since the start, and
// asks for the next frame within 50 ms.
void paint_launcher_backdrop(ImDrawList* list, const Box& area, double seconds);

}  // namespace korvane
