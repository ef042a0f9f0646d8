#pragma once

// The two datagrams copies of the program exchange on a local network, each one compact
// JSON object: the session `Envelope` carrying one reading, and the discovery
// `Announcement`. Readers take bytes from outside: every member is checked for its type
// and range, texts are capped, a member given twice makes the datagram unreadable.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "lan/lan_status.h"
#include "telemetry/reading.h"

namespace korvane::lan {

inline constexpr std::string_view k_session_tag = "korvane/session";
inline constexpr std::string_view k_old_session_tag = "velkor/reading";
inline constexpr std::string_view k_announce_tag = "korvane/announce";
inline constexpr std::string_view k_old_announce_tag = "velkor/announce";
inline constexpr std::uint32_t k_schema = 1;
// The longest text an announcement may carry in any member.
inline constexpr std::size_t k_announce_text_max_bytes = 256;

struct Envelope {
    std::string what;
    std::uint32_t schema = 0;
    std::string from;
    std::uint64_t sequence = 0;
    Reading reading;
};

struct Announcement {
    std::string what{k_announce_tag};
    std::uint32_t schema = k_schema;
    std::string id;
    std::string name;
    Role role = Role::Idle;
    std::uint16_t port = 0;
    std::string car;
    std::string track;
    std::string version;
    std::string front_end;

    bool operator==(const Announcement&) const = default;
};

// The session datagram: `what` "korvane/session", schema 1.
void append_envelope_json(std::string& out, std::string_view from, std::uint64_t sequence, const Reading& reading);
void append_announcement_json(std::string& out, const Announcement& announcement);

std::string_view role_name(Role role);

// The reader's three answers for a datagram that is not taken.
inline constexpr std::string_view k_too_old = "that copy is older than v0.4.5 — both sides need updating";
inline constexpr std::string_view k_not_a_session = "something arrived on this port that is not a session";
inline constexpr std::string_view k_other_version = "the sender speaks a different version of this protocol";

// An accepted envelope, or one of the three texts above.
std::expected<Envelope, std::string_view> read_session_datagram(std::string_view bytes);

// An accepted announcement from another copy, or nothing (unreadable, foreign, another
// schema, or this copy's own id).
std::optional<Announcement> read_announcement(std::string_view bytes, std::string_view own_id);

// Datagrams missed between the last accepted sequence and a new one; a repeated, older
// or restarted sequence counts none.
std::uint64_t sequence_missed(std::optional<std::uint64_t> last, std::uint64_t now);

}  // namespace korvane::lan
