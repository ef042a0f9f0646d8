#include "platform/udp_socket.h"

#include <algorithm>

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

}  // namespace korvane::platform
