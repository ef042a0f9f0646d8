#pragma once

#include <string>
#include <string_view>

namespace korvane::platform {

// Names the calling thread as debuggers and the process list show it. The
// system keeps at most 15 bytes; a longer name is cut on a character boundary.
void set_current_thread_name(std::string_view name);

// The calling thread's name, "" when it cannot be had.
std::string current_thread_name();

}  // namespace korvane::platform
