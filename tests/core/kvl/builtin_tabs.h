#pragma once

// The program's own tabs as the window hands them to the screen language, for tests that read
// `instead of` lines.

#include "kvl/words.h"

namespace korvane::kvl::testing {

inline void use_program_tabs() {
    set_builtin_tabs({
        {"DASHBOARD", {}},
        {"TELEMETRY", {"NOW", "OVER THE LAP"}},
        {"ENGINEER", {"LIVE FEED", "POST-STINT", "PRESSURES"}},
        {"ANALYSIS", {"OVERVIEW", "ALL CHANNELS", "TRACES", "MAP", "CORNERS", "DYNAMICS", "ENGINE", "CONSISTENCY"}},
        {"STRATEGY", {}},
        {"FFB", {}},
        {"SETUP", {"ON DISK", "SETUP CLOUD"}},
        {"RECORDS", {"HERE AND NOW", "EVERYTHING KEPT", "PAST SESSIONS"}},
        {"GUIDE", {}},
        {"SETTINGS", {"DISPLAY", "ENGINEER", "IN-GAME PANEL", "SHARING", "SYSTEM", "ABOUT"}},
        {"MODULES", {}},
    });
}

}  // namespace korvane::kvl::testing
