#include "lan/session_listener.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "config/lan_settings.h"
#include "lan/discovery.h"
#include "lan/messages.h"
#include "lan/session_sender.h"

namespace korvane::lan {

namespace {

// Frames a second counts arrivals of the last second; a flood is counted up to this.
constexpr std::size_t k_recent_max = 4096;

Clock::duration quiet_time(float quiet_after_s) {
    const float s = std::isnan(quiet_after_s) ? 0.5f : std::clamp(quiet_after_s, 0.5f, 3600.0f);
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
}

std::uint32_t ms_between(Clock::time_point from, Clock::time_point to) {
    if (to <= from) return 0;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
    return static_cast<std::uint32_t>(std::min<std::int64_t>(ms, k_ms_behind_max));
}

}  // namespace

std::expected<SessionListener, std::string> SessionListener::open(std::string_view trimmed_address,
                                                                   float quiet_after_s) {
    const std::string address(trimmed_address);
    const auto port = address_port(address);
    if (!port) return std::unexpected(port.error());
    const std::string host = split_host_port(address).host;
    const auto ip = platform::parse_ipv4(host);
    if (!ip) return std::unexpected(address + ": " + (host.empty() ? std::string("no address") : host + " is not an IPv4 address"));
    auto socket = platform::UdpSocket::open_v4();
    if (!socket) return std::unexpected("cannot open a socket: " + socket.error());
    if (auto bound = socket->bind(*ip, *port); !bound)
        return std::unexpected("cannot listen on " + address + ": " + bound.error());
    if (auto nb = socket->set_nonblocking(); !nb) return std::unexpected("cannot set non-blocking: " + nb.error());
    SessionListener l;
    l.port_ = *port;
    if (const auto local = socket->local_address()) l.port_ = local->port;
    l.socket_ = std::move(*socket);
    l.address_ = address;
    l.quiet_after_ = quiet_time(quiet_after_s);
    l.buffer_.assign(k_session_datagram_max, 0);
    return l;
}

void SessionListener::set_quiet_after(float quiet_after_s) { quiet_after_ = quiet_time(quiet_after_s); }

bool SessionListener::quiet_at(Clock::time_point now) const {
    return !last_accepted_ || now - *last_accepted_ >= quiet_after_;
}

std::string shown_sender_name(std::string_view sent_name, const Reading& reading) {
    if (const std::string_view name = trim_ascii_space(sent_name); !name.empty()) return std::string(name);
    if (const std::string_view driver = trim_ascii_space(reading.fixed.driver_name); !driver.empty()) {
        return std::string(driver);
    }
    return std::string(k_nameless);
}

std::size_t SessionListener::receive(Clock::time_point now) {
    if (locked_ && quiet_at(now)) locked_.reset();
    std::size_t read = 0;
    for (; read < k_datagrams_per_pass; ++read) {
        const auto got = socket_.receive(buffer_);
        if (!got) break;
        const std::size_t kept = std::min(got->size, buffer_.size());
        accept_datagram(std::string_view(buffer_.data(), kept), got->truncated, got->from, now);
    }
    return read;
}

void SessionListener::accept_datagram(std::string_view bytes, bool truncated, const platform::SocketAddress& from,
                                      Clock::time_point now) {
    if (locked_ && !(*locked_ == from)) return;
    if (truncated) {
        note_ = std::string(k_not_a_session);
        return;
    }
    auto envelope = read_session_datagram(bytes);
    if (!envelope) {
        note_ = std::string(envelope.error());
        return;
    }
    if (!locked_) {
        locked_ = from;
        last_sequence_.reset();
    }
    lost_ += sequence_missed(last_sequence_, envelope->sequence);
    last_sequence_ = envelope->sequence;
    from_ = shown_sender_name(envelope->from, envelope->reading);
    last_accepted_ = now;
    ++received_;
    if (queue_.size() >= k_watch_queue_max) queue_.pop_front();
    queue_.push_back({std::move(envelope->reading), now});
    if (recent_.size() >= k_recent_max) recent_.pop_front();
    recent_.push_back(now);
}

std::optional<Reading> SessionListener::take(Clock::time_point now) {
    if (queue_.empty()) return std::nullopt;
    Queued q = std::move(queue_.front());
    queue_.pop_front();
    ms_behind_ = ms_between(q.arrived, now);
    worst_ms_ = std::max(worst_ms_, ms_behind_);
    return std::move(q.reading);
}

WatchStatus SessionListener::status(Clock::time_point now) {
    while (!recent_.empty() && now - recent_.front() >= std::chrono::seconds(1)) recent_.pop_front();
    WatchStatus w;
    w.listen_address = address_;
    w.from = from_;
    w.note = note_;
    w.frames_received = received_;
    w.frames_lost = lost_;
    w.quiet = last_accepted_.has_value() && quiet_at(now);
    w.frames_per_second = w.quiet ? 0.0f : static_cast<float>(recent_.size());
    w.ms_behind = ms_behind_;
    w.worst_ms = worst_ms_;
    return w;
}

}  // namespace korvane::lan
