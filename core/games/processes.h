#pragma once

#include <filesystem>
#include <string_view>

namespace korvane {

// True when a running process has this executable name ("acs.exe"), ASCII case
// ignored, from one snapshot of the process list; false when none has it or the
// list cannot be read. Callers throttle it (it walks every process).
bool is_process_running(std::string_view exe_name);

// The same over another process-list root (a fake tree in tests).
bool is_process_running(std::string_view exe_name, const std::filesystem::path& proc_root);

}  // namespace korvane
