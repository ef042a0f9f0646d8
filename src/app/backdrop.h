#pragma once

// The launcher's moving backdrop: a halo high in the window and three waves in the look's
// accent, good and alarm colours, always drawn and always moving (the look's own backdrop
// choices are for behind the screens). The waves never pass behind the page's column of
// panels and text: they move down below it where the page has the room, else show only beside it.

#include <imgui.h>

#include "app/geometry.h"

namespace korvane {

// The halo, onto the list under whatever is drawn after it.
void paint_launcher_halo(ImDrawList* list, const Box& area);

// The waves at `seconds` since the start, kept out of `column` (the page's panels and text);
// asks for the next frame within 50 ms. Paint them on a list drawn under the column's.
void paint_launcher_waves(ImDrawList* list, const Box& area, const Box& column, double seconds);

}  // namespace korvane
