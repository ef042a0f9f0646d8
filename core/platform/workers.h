#pragma once

// Background workers: a named thread that runs one body to its end, never taking the program
// down with it.

#include <functional>
#include <string_view>

namespace korvane {

// Starts a detached worker running the body; exceptions in it are caught and dropped.
// Returns false when no thread could be started.
bool start_detached(std::string_view name, std::function<void()> body);

// The same for a worker the program cannot do without: it stops the program with a message
// when the thread cannot start.
void start_detached_or_stop(std::string_view what, std::function<void()> body);

}  // namespace korvane
