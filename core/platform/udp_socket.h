#pragma once

// UDP sockets for the LAN sharing: IPv4 sockets with the options the sender, the session
// listener and discovery need, socket addresses in both families, and name resolution.
// Every call answers at once on a non-blocking socket; only `resolve` may block.

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::platform {

using Ipv4 = std::array<std::uint8_t, 4>;

struct SocketAddress {
    enum class Family : std::uint8_t { V4, V6 };
    Family family = Family::V4;
    std::array<std::uint8_t, 16> ip{};  // IPv4 in the first four bytes
    std::uint16_t port = 0;
    std::uint32_t scope_id = 0;  // IPv6 only

    static SocketAddress v4(Ipv4 ip, std::uint16_t port);
    Ipv4 ipv4() const { return {ip[0], ip[1], ip[2], ip[3]}; }
    // The same host, ignoring the port.
    bool same_ip(const SocketAddress& other) const;
    bool operator==(const SocketAddress&) const = default;
};

// "1.2.3.4:9001", or "[::1]:9001".
std::string address_text(const SocketAddress& address);
// The host alone: "1.2.3.4" or "::1".
std::string ip_text(const SocketAddress& address);

// A dotted IPv4 literal ("127.0.0.1"); nothing else reads.
std::optional<Ipv4> parse_ipv4(std::string_view text);
// An IPv4 or IPv6 literal with a port; host names do not read.
std::optional<SocketAddress> parse_numeric_address(std::string_view host, std::uint16_t port);

// The addresses of a host name or literal for a numeric port, in the resolver's order. May
// block for as long as the system's resolver takes: never call it on a thread that must
// keep its pace. The error is the resolver's own text.
std::expected<std::vector<SocketAddress>, std::string> resolve(const std::string& host, const std::string& port);

class UdpSocket {
public:
    // A new IPv4 UDP socket; the error is the system's text.
    static std::expected<UdpSocket, std::string> open_v4();

    UdpSocket() = default;
    UdpSocket(UdpSocket&& other) noexcept;
    UdpSocket& operator=(UdpSocket&& other) noexcept;
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;
    ~UdpSocket();

    bool is_open() const { return fd_ != k_closed; }

    // Each answers the system's error text on failure.
    std::expected<void, std::string> set_reuse_address();
    std::expected<void, std::string> bind(Ipv4 ip, std::uint16_t port);
    std::expected<void, std::string> set_nonblocking();
    // Multicast: membership of a group on one interface, the interface sends go out of, and
    // whether this machine's own sockets hear what it sends.
    bool join_group(Ipv4 group, Ipv4 interface_ip);
    bool set_multicast_interface(Ipv4 interface_ip);
    bool set_multicast_loop(bool on);
    // A connected UDP socket sends nothing; it only fixes the route and the local address.
    bool connect(const SocketAddress& to);
    std::optional<SocketAddress> local_address() const;

    // True when the system took the whole datagram.
    bool send_to(std::span<const char> bytes, const SocketAddress& to);

    struct Received {
        std::size_t size = 0;     // the datagram's full length, even when it did not fit
        bool truncated = false;   // longer than the buffer; only the buffer's worth was kept
        SocketAddress from;
    };
    // The next waiting datagram, or nothing when none waits (or the receive failed).
    std::optional<Received> receive(std::span<char> buffer);

private:
#ifdef _WIN32
    using Native = std::uintptr_t;  // a Winsock SOCKET
    static constexpr Native k_closed = ~Native{0};
#else
    using Native = int;
    static constexpr Native k_closed = -1;
#endif
    explicit UdpSocket(Native fd) : fd_(fd) {}
    Native fd_ = k_closed;
};

}  // namespace korvane::platform
