#include "lan/discovery.h"

#include <algorithm>
#include <chrono>
#include <charconv>
#include <cstdio>

#include <fmt/format.h>

#include "base/text.h"
#include "base/version.h"
#include "lan/session_listener.h"
#include "platform/files.h"

namespace korvane::lan {

namespace {

constexpr auto k_round = std::chrono::seconds(2);
constexpr auto k_forget_after = std::chrono::seconds(7);

bool sending(LanMode m) { return m == LanMode::Share || m == LanMode::OnAir || m == LanMode::Both; }
bool watching(LanMode m) { return m == LanMode::Watch || m == LanMode::Both; }

// Routes toward the private ranges, the link-local range and, last, the rest of the world
// (a documentation address, which follows the default route like any public one).
constexpr std::array<std::pair<platform::Ipv4, std::uint16_t>, 5> k_probe_targets{{
    {{10, 255, 255, 255}, 1},
    {{172, 31, 255, 255}, 1},
    {{192, 168, 255, 255}, 1},
    {{169, 254, 255, 255}, 1},
    {{198, 51, 100, 1}, 80},
}};


}  // namespace

DiscoveryOptions discovery_options_from(const std::optional<std::string>& setting) {
    DiscoveryOptions o;
    if (!setting) return o;
    const std::string_view s = trim_ascii_space(*setting);
    if (!s.starts_with("loopback")) return o;
    o.loopback_only = true;
    std::string_view rest = s.substr(8);
    if (rest.starts_with(":")) {
        rest.remove_prefix(1);
        unsigned port = 0;
        const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), port);
        if (ec == std::errc() && end == rest.data() + rest.size() && port > 0 && port <= 65535)
            o.port = static_cast<std::uint16_t>(port);
    }
    return o;
}

std::vector<std::string> find_local_addresses() {
    std::vector<std::string> found;
    for (const auto& [ip, port] : k_probe_targets) {
        auto socket = platform::UdpSocket::open_v4();
        if (!socket || !socket->bind({0, 0, 0, 0}, 0)) continue;
        if (!socket->connect(platform::SocketAddress::v4(ip, port))) continue;
        const auto local = socket->local_address();
        if (!local || local->family != platform::SocketAddress::Family::V4) continue;
        const platform::Ipv4 own = local->ipv4();
        if (own == platform::Ipv4{0, 0, 0, 0} || own[0] == 127) continue;
        std::string text = platform::ip_text(*local);
        if (std::find(found.begin(), found.end(), text) == found.end()) found.push_back(std::move(text));
    }
    return found;
}

std::string make_instance_id() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
    return fmt::format("{:x}-{:x}", static_cast<unsigned long>(platform::current_process_id()),
                       ns > 0 ? static_cast<unsigned long long>(ns) : 0ULL);
}

std::expected<Discovery, std::string> open_discovery(const DiscoveryOptions& options,
                                                     const std::vector<std::string>& local_addresses) {
    auto socket = platform::UdpSocket::open_v4();
    if (!socket) return std::unexpected("cannot make a socket: " + socket.error());
    if (auto r = socket->set_reuse_address(); !r) return std::unexpected("cannot share the port: " + r.error());
    if (auto r = socket->bind({0, 0, 0, 0}, options.port); !r)
        return std::unexpected(fmt::format("cannot bind {}: {}", options.port, r.error()));

    Discovery d;
    d.interfaces.push_back({127, 0, 0, 1});
    for (const std::string& text : local_addresses) {
        if (options.loopback_only || text.size() >= 16) continue;
        const auto ip = platform::parse_ipv4(text);
        if (ip && std::find(d.interfaces.begin(), d.interfaces.end(), *ip) == d.interfaces.end())
            d.interfaces.push_back(*ip);
    }
    bool joined = false;
    for (const platform::Ipv4& ip : d.interfaces) joined = socket->join_group(options.group, ip) || joined;
    const platform::SocketAddress group = platform::SocketAddress::v4(options.group, options.port);
    if (!joined) return std::unexpected(fmt::format("cannot join {} on any interface", platform::ip_text(group)));
    if (auto r = socket->set_nonblocking(); !r) return std::unexpected("cannot set non-blocking: " + r.error());
    socket->set_multicast_loop(true);

    d.socket = std::move(*socket);
    d.own_id = make_instance_id();
    d.destination = group;
    return d;
}

bool announcement_due(const Discovery& d, Clock::time_point now) {
    return !d.last_announcement || now - *d.last_announcement >= k_round;
}

void run_discovery(Discovery& d, const Announcement* announcement, Clock::time_point now) {
    if (announcement && announcement_due(d, now)) {
        d.json.clear();
        append_announcement_json(d.json, *announcement);
        for (const platform::Ipv4& ip : d.interfaces) {
            d.socket.set_multicast_interface(ip);
            d.socket.send_to(d.json, d.destination);
        }
        d.last_announcement = now;
    }
    for (std::size_t i = 0; i < k_datagrams_per_pass; ++i) {
        const auto got = d.socket.receive(d.buffer);
        // An oversize datagram ends the drain, as a failed receive does.
        if (!got || got->truncated) break;
        auto a = read_announcement(std::string_view(d.buffer.data(), got->size), d.own_id);
        if (!a) continue;
        auto at = d.peers.find(a->id);
        if (at == d.peers.end() && d.peers.size() >= k_peers_max) continue;
        platform::SocketAddress where = got->from;
        where.port = a->port;
        Peer peer{a->id, std::move(a->name), std::move(a->car), std::move(a->track), std::move(a->version),
                  std::move(a->front_end), now, platform::address_text(where), a->role};
        if (at != d.peers.end()) {
            at->second = std::move(peer);
        } else {
            std::string id = peer.id;
            d.peers.emplace(std::move(id), std::move(peer));
        }
    }
    std::erase_if(d.peers, [now](const auto& entry) { return now - entry.second.heard >= k_forget_after; });
}

bool peer_listed_before(const Peer& a, const Peer& b) {
    if (a.role != b.role) return a.role < b.role;
    if (a.name != b.name) return a.name < b.name;
    return a.id < b.id;
}

std::vector<Peer> sorted_peers(const Discovery& d) {
    std::vector<Peer> out;
    out.reserve(d.peers.size());
    for (const auto& entry : d.peers) out.push_back(entry.second);
    std::sort(out.begin(), out.end(), peer_listed_before);
    return out;
}

std::uint16_t announced_port(LanMode mode, std::string_view listen_address) {
    if (!watching(mode)) return 0;
    const std::string_view t = trim_ascii_space(listen_address);
    const auto colon = t.rfind(':');
    if (t.empty() || colon == std::string_view::npos) return 0;
    std::string_view digits = t.substr(colon + 1);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size() || value > 65535) return 0;
    return static_cast<std::uint16_t>(value);
}

Role announced_role(bool has_reading, LanMode mode) {
    if (has_reading && sending(mode)) return Role::Driving;
    return watching(mode) ? Role::Watching : Role::Idle;
}

Announcement build_announcement(std::string_view own_id, const LanSettings& settings, const Reading* newest) {
    Announcement a;
    a.id = std::string(own_id);
    const std::string_view name = trim_ascii_space(settings.broadcast_name);
    a.name = std::string(name.empty() ? k_nameless : name);
    a.role = announced_role(newest != nullptr, settings.mode);
    a.port = announced_port(settings.mode, settings.receive_from);
    if (newest) {
        a.car = newest->fixed.car_model;
        a.track = newest->fixed.track;
    }
    a.version = k_program_version;
    a.front_end = std::string(k_front_end);
    return a;
}

}  // namespace korvane::lan
