#pragma once

// The demo's first four laps (1:38.432, 1:36.244, 1:37.356, 1:38.564) and a few seconds of the
// fifth, driven once by the real session work and shared by every test that reads them.

#include "live/live_state.h"
#include "src/screens/dashboard/tests_demo_state.h"

namespace korvane::testing {

inline const LiveState& demo_four_laps() {
    static const LiveState* live = [] {
        auto* s = new LiveState();
        drive_demo_with_files(*s, 4, 400);
        return s;
    }();
    return *live;
}

}  // namespace korvane::testing
