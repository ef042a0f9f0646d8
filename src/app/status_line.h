#pragma once

// What the status strip says, one piece of text after another, worked out from
// a copy of the live state taken under its lock.

#include <chrono>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace korvane {

struct SharingTo {
    std::string address;
};
struct NotSharing {
    std::string reason;
};
using SharingStatus = std::variant<std::monostate, SharingTo, NotSharing>;

struct StatusSnapshot {
    bool reading_present = false;
    std::optional<std::chrono::nanoseconds> quiet_for;
    std::optional<std::string> panel_mapping_problem;
    SharingStatus sharing_status;
    std::string listen_address;
    std::optional<std::string> watched_name;
    bool watched_quiet = false;
};

enum class StatusColour { Warning, Good, Alarm, Grey };

struct StatusPiece {
    std::string text;
    StatusColour colour;
};

// The parts after the LIVE / WAITING word: the panel's mapping, sharing,
// watching and the quiet game, each only when it has something to say.
std::vector<StatusPiece> status_details(const StatusSnapshot& s);

}  // namespace korvane
