#pragma once

// Loopback sockets for the LAN tests: a receiver on 127.0.0.1 with a port of the system's
// choosing, and a helper that waits a little for datagrams to come through.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/udp_socket.h"

namespace korvane::testing {

inline constexpr platform::Ipv4 k_loopback{127, 0, 0, 1};

struct LoopbackReceiver {
    platform::UdpSocket socket;
    platform::SocketAddress address;

    LoopbackReceiver() {
        auto s = platform::UdpSocket::open_v4();
        EXPECT_TRUE(s.has_value());
        socket = std::move(*s);
        EXPECT_TRUE(socket.bind(k_loopback, 0).has_value());
        EXPECT_TRUE(socket.set_nonblocking().has_value());
        address = *socket.local_address();
    }

    // Every datagram that arrives within `wait`.
    std::vector<std::string> drain(std::chrono::milliseconds wait = std::chrono::milliseconds(100)) {
        std::vector<std::string> got;
        std::vector<char> buffer(65536);
        const auto until = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < until) {
            while (auto r = socket.receive(buffer)) got.emplace_back(buffer.data(), std::min(r->size, buffer.size()));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return got;
    }
};

inline platform::UdpSocket loopback_sender() {
    auto s = platform::UdpSocket::open_v4();
    EXPECT_TRUE(s.has_value());
    EXPECT_TRUE(s->bind(k_loopback, 0).has_value());
    return std::move(*s);
}

}  // namespace korvane::testing
