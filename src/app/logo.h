#pragma once

// The program's mark, a terminal prompt (a chevron and a short bar), and the
// start-up splash that builds it stroke by stroke.

#include "app/geometry.h"

namespace korvane {

// Claims a 1.15·size × size rectangle at the cursor (it does not react to the
// pointer) and draws the mark in it.
void paint_logo_mark(float size);

// One frame of the splash over the whole window, t seconds after the
// application was created; nothing from 2.1 s on. Asks for another frame while
// it shows.
void draw_splash(float t, const Box& window);

}  // namespace korvane
