#pragma once

// The system's socket address structures and their conversion, shared by the Linux and the
// Windows sockets (both speak the BSD forms).

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

#include <cstring>
#include <optional>
#include <string>

#include "platform/udp_socket.h"

namespace korvane::platform::native {

// The system's words for the last socket call's failure.
std::string socket_error_text();

inline sockaddr_storage to_native(const SocketAddress& a, socklen_t& length) {
    sockaddr_storage s{};
    if (a.family == SocketAddress::Family::V4) {
        auto* in = reinterpret_cast<sockaddr_in*>(&s);
        in->sin_family = AF_INET;
        in->sin_port = htons(a.port);
        std::memcpy(&in->sin_addr, a.ip.data(), 4);
        length = sizeof(sockaddr_in);
    } else {
        auto* in6 = reinterpret_cast<sockaddr_in6*>(&s);
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(a.port);
        std::memcpy(&in6->sin6_addr, a.ip.data(), 16);
        in6->sin6_scope_id = a.scope_id;
        length = sizeof(sockaddr_in6);
    }
    return s;
}

inline std::optional<SocketAddress> from_native(const sockaddr* s) {
    SocketAddress a;
    if (s->sa_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(s);
        a.family = SocketAddress::Family::V4;
        std::memcpy(a.ip.data(), &in->sin_addr, 4);
        a.port = ntohs(in->sin_port);
        return a;
    }
    if (s->sa_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(s);
        a.family = SocketAddress::Family::V6;
        std::memcpy(a.ip.data(), &in6->sin6_addr, 16);
        a.port = ntohs(in6->sin6_port);
        a.scope_id = in6->sin6_scope_id;
        return a;
    }
    return std::nullopt;
}

inline in_addr in_addr_of(Ipv4 ip) {
    in_addr a{};
    std::memcpy(&a, ip.data(), 4);
    return a;
}

}  // namespace korvane::platform::native
