#pragma once

// The question the window asks before it closes while a screen holds changes the user has not
// saved: SAVE AND CLOSE, CLOSE WITHOUT SAVING, or STAY. Window thread only.

#include <string>
#include <vector>

#include "app/window_commands.h"

namespace korvane {

struct App;

struct CloseQuestion {
    std::vector<std::string> unsaved;  // one line per screen; empty while nothing is asked
    std::string error;                 // why SAVE AND CLOSE could not save
    bool answered = false;             // the user chose to close: the next request goes through
};

// Whether the window may close now. With unsaved changes and no answer yet the question is put
// up and the close waits for it. When it may close, every screen is told so first.
bool app_may_close(App& app);

// Draws the question while it is asked; an answer that closes asks the window to close again.
void close_question_ui(App& app, WindowCommands& commands);

}  // namespace korvane
