#pragma once

// The logbook: one line per kept session about what the user changed, in logbook.json beside
// the saved_laps folder. Written only by the window thread.
//
//   Notes notes = read_logbook(logbook_path());
//   notes.against[session_key(session)] = "front ARB to 4";
//   if (auto ok = write_logbook(notes); !ok) show(ok.error());

#include <atomic>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "storage/sessions.h"

namespace korvane {

struct Notes {
    std::map<std::string, std::string> against;  // session key → line, byte order

    bool operator==(const Notes&) const = default;
};

// Raised at the start of every write, so a reader knows the file may have changed.
extern std::atomic<std::uint64_t> logbook_generation;

inline constexpr std::size_t k_logbook_max_bytes = 4 * 1024 * 1024;

// The saved-laps folder's parent joined with "logbook.json"; plain "logbook.json" when
// that folder has no parent.
std::filesystem::path logbook_path();

// The session folder's last component, else its `started` text.
std::string session_key(const PastSession& session);

// An object with "against" (once, every value text); or an array holding that object alone.
std::optional<Notes> parse_logbook(std::string_view text);
std::string logbook_json(const Notes& notes);
// Empty notes when the file is missing or cannot be read.
Notes read_logbook(const std::filesystem::path& path);
// Raises the generation, keeps an existing file that cannot be read as logbook.json.bak, and
// writes the notes atomically. Answers why it could not.
std::expected<void, std::string> write_logbook(const Notes& notes, const std::filesystem::path& path);
std::expected<void, std::string> write_logbook(const Notes& notes);

// A line of only white space is not kept.
bool is_blank_line(std::string_view line);

}  // namespace korvane
