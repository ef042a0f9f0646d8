#pragma once

// The stream of one copy's session to one address: every reading the session work handles
// becomes an envelope datagram, no faster than the chosen rate. Owned by the telemetry
// thread; the window sees only the published status and counter.

#include <chrono>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "config/lan_settings.h"
#include "lan/lan_status.h"
#include "lan/name_lookup.h"
#include "platform/udp_socket.h"
#include "telemetry/reading.h"

namespace korvane::lan {

struct SessionSender {
    std::string name;  // trimmed
    std::optional<platform::SocketAddress> destination;
    platform::UdpSocket socket;
    std::chrono::nanoseconds min_interval{1'000'000'000};
    std::optional<Clock::time_point> last_send;
    std::uint64_t sequence = 0;
    std::uint64_t datagrams_sent = 0;
    bool off = false;
    std::string buffer;  // reused for every envelope
};

// 1 / max(rate, 1) s in 32-bit floats, to the nearest nanosecond; NaN gives one second.
std::chrono::nanoseconds send_interval(float share_hz);

// A bound, non-blocking IPv4 socket for `destination`; errors are the user's texts.
std::expected<SessionSender, std::string> make_session_sender(std::string_view name,
                                                              std::optional<platform::SocketAddress> destination,
                                                              float share_hz);

// Sends one reading unless the switch is off or the interval has not passed. Never fails.
void send_session_frame(SessionSender& sender, const Reading& reading, Clock::time_point now);

// The sender as the telemetry loop keeps it: open, failed with a reason, or waiting for its
// host name to be looked up (shown as not sending until the answer comes).
struct SenderSlot {
    std::optional<SessionSender> sender;
    std::optional<std::string> error;
    std::optional<NameLookup> lookup;
    std::string address;  // the trimmed send address being opened
    std::string name;
    float share_hz = 30.0f;
};

// Closes the old sender and opens what the settings ask for. A numeric address opens at
// once; a host name starts a lookup that `finish_sender_lookup` completes on a later pass.
// A failure is kept for the status and written to standard error.
void open_session_sender(SenderSlot& slot, const LanSettings& settings);
void finish_sender_lookup(SenderSlot& slot);

SenderStatus sender_status(const SenderSlot& slot);
std::uint64_t datagrams_sent(const SenderSlot& slot);

// "{address}: no port" and the like when a "host:port" text has no usable port.
std::expected<std::uint16_t, std::string> address_port(std::string_view trimmed_address);

}  // namespace korvane::lan
