#include "platform/udp_socket.h"

#include "platform/socket_native.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

namespace korvane::platform {

namespace {

std::string system_error() { return std::strerror(errno); }

std::expected<void, std::string> check(int result) {
    if (result != 0) return std::unexpected(system_error());
    return {};
}

}  // namespace

std::string native::socket_error_text() { return system_error(); }

std::expected<std::vector<SocketAddress>, std::string> resolve(const std::string& host, const std::string& port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (const int rc = getaddrinfo(host.c_str(), port.c_str(), &hints, &found); rc != 0) {
        return std::unexpected(std::string(rc == EAI_SYSTEM ? system_error() : gai_strerror(rc)));
    }
    std::vector<SocketAddress> out;
    for (const addrinfo* i = found; i; i = i->ai_next) {
        if (auto a = native::from_native(i->ai_addr)) out.push_back(*a);
    }
    freeaddrinfo(found);
    return out;
}

std::expected<UdpSocket, std::string> UdpSocket::open_v4() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::unexpected(system_error());
    return UdpSocket(fd);
}

UdpSocket::UdpSocket(UdpSocket&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

UdpSocket& UdpSocket::operator=(UdpSocket&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

UdpSocket::~UdpSocket() {
    if (fd_ >= 0) ::close(fd_);
}

std::expected<void, std::string> UdpSocket::set_reuse_address() {
    const int on = 1;
    return check(::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on));
}

std::expected<void, std::string> UdpSocket::set_nonblocking() {
    const int flags = ::fcntl(fd_, F_GETFL, 0);
    if (flags < 0) return std::unexpected(system_error());
    return check(::fcntl(fd_, F_SETFL, flags | O_NONBLOCK) < 0 ? -1 : 0);
}

bool UdpSocket::set_multicast_loop(bool on) {
    const unsigned char v = on ? 1 : 0;
    return ::setsockopt(fd_, IPPROTO_IP, IP_MULTICAST_LOOP, &v, sizeof v) == 0;
}

bool UdpSocket::send_to(std::span<const char> bytes, const SocketAddress& to) {
    constexpr std::size_t most = static_cast<std::size_t>(std::numeric_limits<int>::max());
    const std::size_t n = std::min(bytes.size(), most);
    socklen_t length = 0;
    const sockaddr_storage s = native::to_native(to, length);
    const ssize_t sent =
        ::sendto(fd_, bytes.data(), n, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&s), length);
    return sent >= 0 && static_cast<std::size_t>(sent) == n;
}

std::optional<UdpSocket::Received> UdpSocket::receive(std::span<char> buffer) {
    sockaddr_storage from{};
    iovec io{buffer.data(), buffer.size()};
    msghdr m{};
    m.msg_name = &from;
    m.msg_namelen = sizeof from;
    m.msg_iov = &io;
    m.msg_iovlen = 1;
    // With MSG_TRUNC Linux answers the datagram's real length, so an oversize one is known
    // for what it is instead of passing as its first bytes.
    const ssize_t n = ::recvmsg(fd_, &m, MSG_TRUNC | MSG_DONTWAIT);
    if (n < 0) return std::nullopt;
    Received r;
    r.size = static_cast<std::size_t>(n);
    r.truncated = (m.msg_flags & MSG_TRUNC) != 0 || r.size > buffer.size();
    if (auto a = native::from_native(reinterpret_cast<const sockaddr*>(&from))) r.from = *a;
    return r;
}

}  // namespace korvane::platform
