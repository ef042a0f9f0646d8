#include "platform/udp_socket.h"

#include "platform/socket_native.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <mutex>

#include "platform/windows/wide_text.h"

namespace korvane::platform {

namespace {

std::string system_error() { return windows::error_text(static_cast<unsigned long>(WSAGetLastError())); }

// Winsock must be started once before its first call, and stays up for the process.
void start_winsock() {
    static std::once_flag once;
    std::call_once(once, [] {
        WSADATA data{};
        WSAStartup(MAKEWORD(2, 2), &data);
    });
}

std::expected<void, std::string> check(int result) {
    if (result != 0) return std::unexpected(system_error());
    return {};
}

}  // namespace

std::string native::socket_error_text() { return system_error(); }

std::expected<std::vector<SocketAddress>, std::string> resolve(const std::string& host, const std::string& port) {
    start_winsock();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (const int rc = getaddrinfo(host.c_str(), port.c_str(), &hints, &found); rc != 0) {
        return std::unexpected(windows::error_text(static_cast<unsigned long>(rc)));
    }
    std::vector<SocketAddress> out;
    for (const addrinfo* i = found; i; i = i->ai_next) {
        if (auto a = native::from_native(i->ai_addr)) out.push_back(*a);
    }
    freeaddrinfo(found);
    return out;
}

std::expected<UdpSocket, std::string> UdpSocket::open_v4() {
    start_winsock();
    const SOCKET s = ::WSASocketW(AF_INET, SOCK_DGRAM, IPPROTO_UDP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
    if (s == INVALID_SOCKET) return std::unexpected(system_error());
    return UdpSocket(static_cast<Native>(s));
}

UdpSocket::UdpSocket(UdpSocket&& other) noexcept : fd_(other.fd_) { other.fd_ = k_closed; }

UdpSocket& UdpSocket::operator=(UdpSocket&& other) noexcept {
    if (this != &other) {
        if (fd_ != k_closed) ::closesocket(fd_);
        fd_ = other.fd_;
        other.fd_ = k_closed;
    }
    return *this;
}

UdpSocket::~UdpSocket() {
    if (fd_ != k_closed) ::closesocket(fd_);
}

std::expected<void, std::string> UdpSocket::set_reuse_address() {
    const BOOL on = TRUE;
    return check(::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&on), sizeof on));
}

std::expected<void, std::string> UdpSocket::set_nonblocking() {
    u_long on = 1;
    return check(::ioctlsocket(fd_, FIONBIO, &on));
}

bool UdpSocket::set_multicast_loop(bool on) {
    const DWORD v = on ? 1 : 0;  // Winsock takes a DWORD here
    return ::setsockopt(fd_, IPPROTO_IP, IP_MULTICAST_LOOP, reinterpret_cast<const char*>(&v), sizeof v) == 0;
}

bool UdpSocket::send_to(std::span<const char> bytes, const SocketAddress& to) {
    constexpr std::size_t most = static_cast<std::size_t>(std::numeric_limits<int>::max());
    const std::size_t n = std::min(bytes.size(), most);
    int length = 0;
    const sockaddr_storage s = native::to_native(to, length);
    const int sent = ::sendto(fd_, bytes.data(), static_cast<int>(n), 0, reinterpret_cast<const sockaddr*>(&s), length);
    return sent >= 0 && static_cast<std::size_t>(sent) == n;
}

std::optional<UdpSocket::Received> UdpSocket::receive(std::span<char> buffer) {
    // Winsock cannot tell an oversize datagram's length: it fills the buffer and answers
    // WSAEMSGSIZE, so such a datagram is reported one byte longer than the buffer.
    sockaddr_storage from{};
    int from_length = sizeof from;
    constexpr std::size_t most = static_cast<std::size_t>(std::numeric_limits<int>::max());
    const int room = static_cast<int>(std::min(buffer.size(), most));
    const int n = ::recvfrom(fd_, buffer.data(), room, 0, reinterpret_cast<sockaddr*>(&from), &from_length);
    Received r;
    if (n == SOCKET_ERROR) {
        if (WSAGetLastError() != WSAEMSGSIZE) return std::nullopt;
        r.size = static_cast<std::size_t>(room) + 1;
        r.truncated = true;
    } else {
        r.size = static_cast<std::size_t>(n);
    }
    if (auto a = native::from_native(reinterpret_cast<const sockaddr*>(&from))) r.from = *a;
    return r;
}

}  // namespace korvane::platform
