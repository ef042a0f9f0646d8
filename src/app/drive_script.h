#pragma once

// A scripted run for window tests and the headless `make run`: steps at times
// after the first frame, read from the KORVANE_DRIVE environment variable, e.g.
//   "0.5 shot /tmp/splash.png; 2.6 click START; 3 click TELEMETRY; 3.5 key Shift+Tab;
//    4 type 12.5; 5 shot /tmp/tel.png; 5.2 report; 5.5 click close"
// ("quit" closes the window the way the system's own close does; "screen TITLE" picks a
// screen without a click).
// A click moves the pointer onto the first control drawn with that caption in the last
// frame, inside its visible part, and presses it, so the control's own code runs as it
// would for a user; then the pointer is the user's again. A control that does not appear
// within a second of its step's time ends the run with an error naming the step.
// Where several controls share a caption, an ordinal before it names the n-th of them in
// drawing order: "click 2nd 3 · 1:37.356" presses the second control captioned
// "3 · 1:37.356" (on ANALYSIS, the AGAINST row's lap after the LIVE row's). "1st", "2nd",
// "3rd", "4th" … (any count with st, nd, rd or th); "click 1st X" is "click X".

#include <expected>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// One key with its modifiers, as the window system names it.
struct DriveKey {
    int key = 0;  // the window system's key code
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};

// "Enter", "Escape", "Tab", "Backspace", "Delete", "Space", "Up", "Down", "Left", "Right",
// "Home", "End", "PageUp", "PageDown", a letter or a digit, after any of "Ctrl+", "Shift+",
// "Alt+"; names in any case.
std::optional<DriveKey> parse_drive_key(std::string_view name);

struct DriveStep {
    enum class Kind { Shot, Click, Screen, Key, Type, Report, Quit };
    double at = 0;  // seconds after the first frame
    Kind kind = Kind::Report;
    // The file of a shot, the caption of a click, the title of a screen, the key's name, the
    // text typed.
    std::string argument;
    DriveKey key;  // of a key step
    std::size_t nth = 0;  // of a click: 0 for the first control so captioned, 1 the second …

    // "click TELEMETRY", for messages.
    std::string describe() const;
};

// "1st", "2nd", "3rd", "11th" …
std::string drive_ordinal(std::size_t n);

// Steps in the order given; the times must not go backwards.
std::expected<std::vector<DriveStep>, std::string> parse_drive_script(std::string_view text);

}  // namespace korvane
