#pragma once

// The body of EVERY SESSION KEPT: the saving status, then the kept sessions as a plain table,
// or, with the logbook module on, with MOVED and a WHAT YOU CHANGED line per session and the
// chart of best laps in this car. Window thread only.
//
//   LogbookCache cache;                         // lives as long as its owner
//   widgets::panel("EVERY SESSION KEPT", [&] { logbook_panel(input, cache); });

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "records/logbook.h"
#include "storage/sessions.h"

namespace korvane {

struct LogbookPanelInput {
    std::optional<std::uint32_t> laps_written;  // of the session being driven
    std::span<const PastSession> sessions;      // newest first
    std::string car;                            // of the newest reading; empty without one
    std::string track;
    bool module_on = false;
    std::filesystem::path path = logbook_path();
};

// The notes as last read, re-read whenever a write has moved the generation since.
struct LogbookCache {
    bool read = false;
    std::uint64_t generation = 0;
    Notes notes;
    std::optional<std::string> write_error;  // of the latest write, shown under the table
};

inline constexpr std::string_view k_line_hint = "e.g. front ARB to 4…";

void logbook_panel(const LogbookPanelInput& input, LogbookCache& cache);

}  // namespace korvane
