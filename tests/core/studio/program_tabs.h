#pragma once

// The program's own tabs as the window hands them to the screen language, for `instead of`
// lines in tests that run without the window.

#include "kvl/words.h"

namespace korvane::studio::testing {

inline void publish_some_program_tabs() {
    kvl::set_builtin_tabs({{"DASHBOARD", {}},
                           {"TELEMETRY", {"NOW", "OVER THE LAP"}},
                           {"ENGINEER", {"LIVE FEED", "POST-STINT", "PRESSURES"}},
                           {"ANALYSIS", {"OVERVIEW", "CORNERS"}},
                           {"STRATEGY", {}},
                           {"SETUP", {"ON DISK", "SETUP CLOUD"}},
                           {"GUIDE", {}}});
}

}  // namespace korvane::studio::testing
