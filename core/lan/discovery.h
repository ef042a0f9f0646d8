#pragma once

// Finding the other copies on the network without a server: each copy multicasts a small
// announcement every two seconds to a group on a shared port, listens on that port and
// keeps the copies it heard from in the last seven seconds. Runs on the telemetry thread.

#include <array>
#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "config/lan_settings.h"
#include "lan/lan_status.h"
#include "lan/messages.h"
#include "platform/udp_socket.h"

namespace korvane::lan {

inline constexpr platform::Ipv4 k_discovery_group{239, 255, 42, 99};
inline constexpr std::uint16_t k_discovery_port = 9002;
inline constexpr std::size_t k_announce_buffer = 2048;
inline constexpr std::size_t k_peers_max = 256;
inline constexpr std::string_view k_front_end = "window";
inline constexpr std::string_view k_nameless = "somebody";

struct DiscoveryOptions {
    std::uint16_t port = k_discovery_port;
    platform::Ipv4 group = k_discovery_group;
    bool loopback_only = false;  // join and announce on 127.0.0.1 alone
};

// The options with what KORVANE_DISCOVERY asks for: "loopback" keeps discovery on this
// machine, "loopback:PORT" also moves it to another port (test runs use both, so they
// never announce on a real network or meet a copy the user is running).
DiscoveryOptions discovery_options_from(const std::optional<std::string>& setting);

struct Discovery {
    platform::UdpSocket socket;
    std::vector<platform::Ipv4> interfaces;  // 127.0.0.1 first
    std::string own_id;
    std::array<char, k_announce_buffer> buffer{};
    std::optional<Clock::time_point> last_announcement;
    platform::SocketAddress destination;
    std::map<std::string, Peer> peers;
    std::string json;  // reused for the announcement
};

// This machine's own IPv4 addresses as the system would use them toward a few numeric
// targets (a UDP connect sends nothing); at most five, in the targets' order.
std::vector<std::string> find_local_addresses();

// The process id and the nanoseconds since 1970, both in lower-case hexadecimal.
std::string make_instance_id();

// Opens the shared port, joins the group on 127.0.0.1 and each local address. The error
// is the user's text.
std::expected<Discovery, std::string> open_discovery(const DiscoveryOptions& options,
                                                     const std::vector<std::string>& local_addresses);

// Whether a pass at `now` would send an announcement round, when given one.
bool announcement_due(const Discovery& discovery, Clock::time_point now);

// One pass: an announcement round when one is given and two seconds have passed, then
// every waiting datagram (at most the per-pass cap), then peers silent for seven seconds
// are forgotten.
void run_discovery(Discovery& discovery, const Announcement* announcement, Clock::time_point now);

// The peers in their listed order: by role, then name, then id, byte by byte.
std::vector<Peer> sorted_peers(const Discovery& discovery);
bool peer_listed_before(const Peer& a, const Peer& b);

// The port a copy announces: the listen port in the watching modes, else 0.
std::uint16_t announced_port(LanMode mode, std::string_view listen_address);
Role announced_role(bool has_reading, LanMode mode);

// This copy's announcement for a pass.
Announcement build_announcement(std::string_view own_id, const LanSettings& settings, const Reading* newest);

}  // namespace korvane::lan
