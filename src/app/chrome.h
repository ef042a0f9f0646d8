#pragma once

// The program's own title bar, caption buttons, resize bands and outline, drawn
// when the window has no system frame.

#include <string_view>

#include "app/geometry.h"
#include "app/window_commands.h"
#include "ui/colour.h"

namespace korvane {

// The four resize bands. Called first in a frame, before any item, so a press
// on a band belongs to the band and not to what lies under it.
void resize_bands_step(const Box& window, WindowCommands& commands);

// The 38 px bar across the top of the root window at the cursor; the cursor
// ends under it.
void title_bar(std::string_view title, WindowCommands& commands);

// One caption button at the cursor: 0 minimise, 1 maximise or restore, 2 close.
bool caption_button(int kind, ui::Rgba8 hover_colour);

// A 1 px line around the window, above everything but the splash.
void window_outline(const Box& window);

}  // namespace korvane
