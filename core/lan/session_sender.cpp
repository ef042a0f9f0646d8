#include "lan/session_sender.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "base/text.h"
#include "lan/messages.h"

namespace korvane::lan {

namespace {

bool sends(LanMode mode) { return mode == LanMode::Share || mode == LanMode::OnAir || mode == LanMode::Both; }

void give_up(SenderSlot& slot, std::string error) {
    std::fprintf(stderr, "Not sending this session: %s\n", error.c_str());
    slot.sender.reset();
    slot.error = std::move(error);
}

void open_at(SenderSlot& slot, const platform::SocketAddress& destination) {
    auto made = make_session_sender(slot.name, destination, slot.share_hz);
    if (!made) return give_up(slot, std::move(made.error()));
    slot.sender = std::move(*made);
}

}  // namespace

std::chrono::nanoseconds send_interval(float share_hz) {
    const float rate = std::isnan(share_hz) ? 1.0f : std::max(share_hz, 1.0f);
    const float seconds = 1.0f / rate;
    return std::chrono::nanoseconds(static_cast<std::int64_t>(std::llround(static_cast<double>(seconds) * 1e9)));
}

std::expected<SessionSender, std::string> make_session_sender(std::string_view name,
                                                              std::optional<platform::SocketAddress> destination,
                                                              float share_hz) {
    auto socket = platform::UdpSocket::open_v4();
    if (!socket) return std::unexpected("cannot open a socket: " + socket.error());
    if (auto bound = socket->bind({0, 0, 0, 0}, 0); !bound) return std::unexpected("cannot open a socket: " + bound.error());
    if (auto nb = socket->set_nonblocking(); !nb) return std::unexpected("cannot set non-blocking: " + nb.error());
    SessionSender s;
    s.name = std::string(trim_ascii_space(name));
    s.destination = destination;
    s.socket = std::move(*socket);
    s.min_interval = send_interval(share_hz);
    s.buffer.reserve(4096);
    return s;
}

void send_session_frame(SessionSender& s, const Reading& reading, Clock::time_point now) {
    if (s.off) return;
    if (s.last_send) {
        const auto elapsed = now > *s.last_send ? now - *s.last_send : Clock::duration::zero();
        if (elapsed < s.min_interval) return;
    }
    ++s.sequence;
    s.buffer.clear();
    append_envelope_json(s.buffer, s.name, s.sequence, reading);
    if (s.destination && s.socket.send_to(s.buffer, *s.destination)) ++s.datagrams_sent;
    s.last_send = now;
}

std::expected<std::uint16_t, std::string> address_port(std::string_view trimmed_address) {
    const HostPort hp = split_host_port(trimmed_address);
    const std::string a(trimmed_address);
    if (hp.port.empty()) return std::unexpected(a + ": no port");
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(hp.port.data(), hp.port.data() + hp.port.size(), value);
    if (ec != std::errc() || end != hp.port.data() + hp.port.size() || value > 65535)
        return std::unexpected(a + ": " + hp.port + " is not a port");
    return static_cast<std::uint16_t>(value);
}

void open_session_sender(SenderSlot& slot, const LanSettings& settings) {
    slot.error.reset();
    slot.sender.reset();  // closes the old socket
    slot.lookup.reset();
    slot.address = std::string(trim_ascii_space(settings.broadcast_to));
    slot.name = std::string(trim_ascii_space(settings.broadcast_name));
    slot.share_hz = settings.share_hz;
    if (!sends(settings.mode) || slot.address.empty()) return;

    const auto port = address_port(slot.address);
    if (!port) return give_up(slot, port.error());
    std::string host = split_host_port(slot.address).host;
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    if (host.empty()) return give_up(slot, slot.address + ": no address");
    if (const auto numeric = platform::parse_numeric_address(host, *port)) return open_at(slot, *numeric);
    slot.lookup.emplace(std::move(host), std::to_string(*port));
}

void finish_sender_lookup(SenderSlot& slot) {
    if (!slot.lookup) return;
    std::optional<LookupResult> answer = slot.lookup->poll();
    if (!answer) return;
    slot.lookup.reset();
    if (!*answer) return give_up(slot, slot.address + ": " + answer->error());
    if ((*answer)->empty()) return give_up(slot, slot.address + ": no address");
    open_at(slot, (*answer)->front());
}

SenderStatus sender_status(const SenderSlot& slot) {
    if (slot.sender) {
        return SenderSending{slot.sender->destination ? platform::address_text(*slot.sender->destination)
                                                      : std::string()};
    }
    if (slot.error) return SenderFailed{*slot.error};
    return SenderNotSending{};
}

std::uint64_t datagrams_sent(const SenderSlot& slot) { return slot.sender ? slot.sender->datagrams_sent : 0; }

}  // namespace korvane::lan
