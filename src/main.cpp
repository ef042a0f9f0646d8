#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "app/saved_lap_migration.h"
#include "app/start_flags.h"
#include "app/window.h"
#include "base/version.h"
#include "live/telemetry_source.h"
#include "net/http_client.h"
#include "platform/console.h"
#include "platform/files.h"

int main(int argc, char** argv) {
    const auto process_start = std::chrono::steady_clock::now();
    // A window program on Windows: find the console it was started from before printing.
    korvane::platform::attach_parent_console();
    // Before any thread: libcurl's global set-up is not safe to race.
    korvane::init_http_client();
    const std::vector<std::string_view> args(argv, argv + argc);
    if (korvane::asks_for_version(args)) {
        std::printf("%s\n", korvane::version_line().c_str());
        return 0;
    }
    const auto program = korvane::platform::program_path();
    korvane::migrate_saved_laps(program.empty() ? std::nullopt : std::optional(program));
    const korvane::StartFlags flags = korvane::read_start_flags(args);
    const int status = korvane::run_window(flags, korvane::start_telemetry_source, process_start);
    // The source thread ends with the process: leave without running the static
    // destructors it may still be using (std::_Exit: mingw has no quick_exit, and nothing
    // registers a quick-exit handler).
    std::fflush(nullptr);
    std::_Exit(status);
}
