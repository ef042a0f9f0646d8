#pragma once

// Watching another copy's session: a UDP port that takes envelope datagrams from one sender
// at a time, queues their readings for the session work and measures the stream.
//
// Anyone on the network can send, so the listener locks onto the address of the first
// sender it accepts and ignores every other until that one has been quiet for the quiet
// time (a sender that reopens comes back from a new port). Each pass reads a bounded number
// of datagrams and the queue is bounded, oldest dropped, whatever arrives.

#include <chrono>
#include <cstdint>
#include <deque>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "lan/lan_status.h"
#include "platform/udp_socket.h"
#include "telemetry/reading.h"

namespace korvane::lan {

inline constexpr std::size_t k_datagrams_per_pass = 64;
inline constexpr std::size_t k_watch_queue_max = 120;  // about 2 s at 60 frames a second
// A session datagram is a few kilobytes; past this it is not one.
inline constexpr std::size_t k_session_datagram_max = 16 * 1024;
inline constexpr std::uint32_t k_ms_behind_max = 60'000;

// The name a watcher is shown for a sender: the name it sends, else the driver's name the game
// gave it, else the word the network list uses for a nameless copy.
std::string shown_sender_name(std::string_view sent_name, const Reading& reading);

class SessionListener {
public:
    // Binds the "host:port" text (an IPv4 literal host, no address reuse) and switches the
    // socket to non-blocking. Errors are the user's texts.
    static std::expected<SessionListener, std::string> open(std::string_view trimmed_address, float quiet_after_s);

    // Reads what is waiting, at most k_datagrams_per_pass; answers how many it read.
    std::size_t receive(Clock::time_point now);
    // The oldest queued reading, in arrival order.
    std::optional<Reading> take(Clock::time_point now);
    WatchStatus status(Clock::time_point now);

    // The address frames are accepted from, while locked onto a sender.
    const std::optional<platform::SocketAddress>& sender() const { return locked_; }
    // A new quiet time takes effect at once; the socket stays as it is.
    void set_quiet_after(float quiet_after_s);
    std::uint16_t port() const { return port_; }

    // One datagram as if it had arrived from `from` (the socket path uses it too).
    void accept_datagram(std::string_view bytes, bool truncated, const platform::SocketAddress& from,
                         Clock::time_point now);

private:
    struct Queued {
        Reading reading;
        Clock::time_point arrived;
    };
    bool quiet_at(Clock::time_point now) const;

    platform::UdpSocket socket_;
    std::uint16_t port_ = 0;
    std::string address_;
    Clock::duration quiet_after_{};
    std::vector<char> buffer_;

    std::optional<platform::SocketAddress> locked_;
    std::optional<std::string> from_;
    std::optional<std::string> note_;
    std::optional<std::uint64_t> last_sequence_;
    std::optional<Clock::time_point> last_accepted_;
    std::uint64_t received_ = 0;
    std::uint64_t lost_ = 0;
    std::uint32_t ms_behind_ = 0;
    std::uint32_t worst_ms_ = 0;
    std::deque<Queued> queue_;
    std::deque<Clock::time_point> recent_;  // arrivals of the last second
};

}  // namespace korvane::lan
