#include "platform/udp_socket.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/socket_native.h"

namespace korvane::platform {

SocketAddress SocketAddress::v4(Ipv4 ip, std::uint16_t port) {
    SocketAddress a;
    std::copy(ip.begin(), ip.end(), a.ip.begin());
    a.port = port;
    return a;
}

bool SocketAddress::same_ip(const SocketAddress& other) const {
    if (family != other.family) return false;
    const std::size_t n = family == Family::V4 ? 4 : 16;
    return std::equal(ip.begin(), ip.begin() + static_cast<std::ptrdiff_t>(n), other.ip.begin());
}

std::string address_text(const SocketAddress& a) {
    const std::string port = std::to_string(a.port);
    if (a.family == SocketAddress::Family::V4) return ip_text(a) + ":" + port;
    return "[" + ip_text(a) + "]:" + port;
}


std::string ip_text(const SocketAddress& a) {
    char text[INET6_ADDRSTRLEN] = {};
    const int family = a.family == SocketAddress::Family::V4 ? AF_INET : AF_INET6;
    if (!inet_ntop(family, a.ip.data(), text, sizeof text)) return {};
    return text;
}

std::optional<Ipv4> parse_ipv4(std::string_view text) {
    if (text.size() >= INET_ADDRSTRLEN) return std::nullopt;
    const std::string s(text);
    in_addr a{};
    if (inet_pton(AF_INET, s.c_str(), &a) != 1) return std::nullopt;
    Ipv4 ip;
    std::memcpy(ip.data(), &a, 4);
    return ip;
}

std::optional<SocketAddress> parse_numeric_address(std::string_view host, std::uint16_t port) {
    if (const auto v4 = parse_ipv4(host)) return SocketAddress::v4(*v4, port);
    if (host.size() >= INET6_ADDRSTRLEN) return std::nullopt;
    const std::string s(host);
    in6_addr a{};
    if (inet_pton(AF_INET6, s.c_str(), &a) != 1) return std::nullopt;
    SocketAddress out;
    out.family = SocketAddress::Family::V6;
    std::memcpy(out.ip.data(), &a, 16);
    out.port = port;
    return out;
}

// The calls below are the same on both systems; the option values go as bytes, as both take them.

std::expected<void, std::string> UdpSocket::bind(Ipv4 ip, std::uint16_t port) {
    socklen_t length = 0;
    const sockaddr_storage s = native::to_native(SocketAddress::v4(ip, port), length);
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&s), length) != 0) return std::unexpected(native::socket_error_text());
    return {};
}

bool UdpSocket::join_group(Ipv4 group, Ipv4 interface_ip) {
    ip_mreq m{};
    m.imr_multiaddr = native::in_addr_of(group);
    m.imr_interface = native::in_addr_of(interface_ip);
    return ::setsockopt(fd_, IPPROTO_IP, IP_ADD_MEMBERSHIP, reinterpret_cast<const char*>(&m), sizeof m) == 0;
}

bool UdpSocket::set_multicast_interface(Ipv4 interface_ip) {
    const in_addr a = native::in_addr_of(interface_ip);
    return ::setsockopt(fd_, IPPROTO_IP, IP_MULTICAST_IF, reinterpret_cast<const char*>(&a), sizeof a) == 0;
}

bool UdpSocket::connect(const SocketAddress& to) {
    socklen_t length = 0;
    const sockaddr_storage s = native::to_native(to, length);
    return ::connect(fd_, reinterpret_cast<const sockaddr*>(&s), length) == 0;
}

std::optional<SocketAddress> UdpSocket::local_address() const {
    sockaddr_storage s{};
    socklen_t length = sizeof s;
    if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&s), &length) != 0) return std::nullopt;
    return native::from_native(reinterpret_cast<const sockaddr*>(&s));
}

}  // namespace korvane::platform
