#pragma once

// The frame around the screens once START has been pressed: the top bar with
// the screen tabs and the LAN button, the status strip along the bottom, and
// the central area that hosts the current screen.

#include <cstdint>

#include "app/app.h"
#include "app/geometry.h"

namespace korvane {

// At the cursor of the root window; the cursor ends under the bar.
void top_bar(App& app);

// How high the status strip is, so the central area can stop above it.
float status_strip_height();

// Along the bottom of `window`.
void status_strip_panel(App& app, const Box& window);
// What the status strip shows of the live state, summed up; the caller holds its lock.
std::uint64_t status_strip_key(const LiveState& live);

// The central area between the top bar and the status strip.
void screen_host(App& app, const Box& area, const Box& window);

}  // namespace korvane
