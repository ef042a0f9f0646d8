#pragma once

// A scripted run for window tests and the headless `make run`: steps at times
// after the first frame, read from the KORVANE_DRIVE environment variable, e.g.
//   "0.5 shot /tmp/splash.png; 2.6 click START; 5 shot /tmp/dash.png; 5.2 report; 5.5 click close"
// ("quit" closes the window the way the system's own close does).
// A click moves the pointer onto a control drawn in the last frame and presses
// it, so the control's own code runs as it would for a user.

#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

struct DriveStep {
    enum class Kind { Shot, Click, Screen, Report, Quit };
    double at = 0;  // seconds after the first frame
    Kind kind = Kind::Report;
    std::string argument;  // the file of a shot, the control of a click, the title of a screen
};

// Steps in the order given; the times must not go backwards.
std::expected<std::vector<DriveStep>, std::string> parse_drive_script(std::string_view text);

}  // namespace korvane
