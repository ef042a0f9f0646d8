#pragma once

// The window: GLFW with an OpenGL 3.3 core context and Dear ImGui, opened as
// the start flags ask, running the application's frames until it is closed.

#include <chrono>

#include "app/app.h"
#include "app/start_flags.h"

namespace korvane {

// Opens the window and runs it until it is closed; answers the exit status. A
// window framework that cannot start writes "Error: " and its reason to
// standard error and answers 1. The caller ends the process without static
// destructors: the source thread is still running.
int run_window(const StartFlags& flags, const SourceStarter& start_source,
               std::chrono::steady_clock::time_point process_start);

}  // namespace korvane
