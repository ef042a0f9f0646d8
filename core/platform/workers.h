#pragma once

// Background workers: a named thread that runs one body to its end, never taking the program
// down with it.

#include <chrono>
#include <functional>
#include <string_view>

namespace korvane {

// Starts a detached worker running the body; exceptions in it are caught and dropped.
// Returns false when no thread could be started.
bool start_detached(std::string_view name, std::function<void()> body);

// The same for a worker the program cannot do without: it stops the program with a message
// when the thread cannot start.
void start_detached_or_stop(std::string_view what, std::function<void()> body);

// Waits until every worker started above has ended, or the time is up; true when none runs.
// For the end of a test process: a worker still inside a library when the process's statics
// are torn down can take it down.
bool wait_for_workers(std::chrono::milliseconds limit);

}  // namespace korvane
