#pragma once

namespace korvane::platform {

// Gives a program built for the window subsystem somewhere to print. Where its standard
// output and error already lead somewhere (a pipe, a file), they are kept; where they lead
// nowhere and the program was started from a console, they are reopened onto that console.
// Call it once, first thing in main, before anything is printed. Nothing to do on Linux.
void attach_parent_console();

}  // namespace korvane::platform
