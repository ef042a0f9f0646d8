#pragma once

// What the window is shown of the LAN sharing that runs on the source thread: copies the
// sender, the session listener and discovery publish into the live state.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace korvane {

struct SenderSending {
    std::string destination;  // "1.2.3.4:9001" or "[::1]:9001"
    bool operator==(const SenderSending&) const = default;
};
struct SenderFailed {
    std::string error;
    bool operator==(const SenderFailed&) const = default;
};
struct SenderNotSending {
    bool operator==(const SenderNotSending&) const = default;
};
using SenderStatus = std::variant<SenderNotSending, SenderSending, SenderFailed>;

struct WatchStatus {
    std::string listen_address;        // empty when this copy does not listen
    std::optional<std::string> from;   // the sender whose frames are accepted
    std::optional<std::string> note;   // the last rejection text
    std::uint64_t frames_received = 0;
    std::uint64_t frames_lost = 0;
    float frames_per_second = 0;
    std::uint32_t ms_behind = 0;
    std::uint32_t worst_ms = 0;
    bool quiet = false;

    bool operator==(const WatchStatus&) const = default;
};

namespace lan {
// What a copy says it does; also the order peers are listed in.
enum class Role : std::uint8_t { Driving, Watching, Idle };
}  // namespace lan

struct Peer {
    std::string id, name, car, track, version, front_end;
    std::chrono::steady_clock::time_point heard{};
    std::string address;  // where it listens for a session; port 0 when it does not
    lan::Role role = lan::Role::Idle;

    bool operator==(const Peer&) const = default;
};

}  // namespace korvane
