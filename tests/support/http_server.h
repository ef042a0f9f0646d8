#pragma once

// A small HTTP server on 127.0.0.1 for tests of network code: it answers every
// connection with a scripted reply (bytes, pauses, a close), so a test can stall,
// trickle or cut an answer on cue, and it keeps the request heads it received. Every connection is served on its
// own thread.
//
//   testing::ScriptedHttpServer server;
//   server.reply({testing::send(testing::http_answer(200, "OK", "[]"))});
//   http_get(server.base() + "/manifest.json");
//   EXPECT_TRUE(server.requests().at(0).starts_with("GET /manifest.json "));

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace korvane::testing {

struct ReplyStep {
    std::string bytes;                   // sent when not empty
    std::chrono::milliseconds pause{0};  // then waited for
};

inline ReplyStep send(std::string bytes) { return {std::move(bytes), {}}; }
inline ReplyStep pause(std::chrono::milliseconds how_long) { return {{}, how_long}; }

// A whole answer with a Content-Length.
inline std::string http_answer(int status, std::string_view reason, std::string_view body,
                               std::string_view content_type = "application/json") {
    std::string out = "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason) + "\r\n";
    out += "Content-Type: " + std::string(content_type) + "\r\n";
    out += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    out += body;
    return out;
}

// A port on 127.0.0.1 that nothing listens on (it was free a moment ago).
inline unsigned short closed_loopback_port() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

class ScriptedHttpServer {
public:
    ScriptedHttpServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
            ADD_FAILURE() << "the test server could not listen on 127.0.0.1";
            return;
        }
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }

    ~ScriptedHttpServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (std::thread& t : connections_) t.join();
        if (listener_ >= 0) ::close(listener_);
    }

    ScriptedHttpServer(const ScriptedHttpServer&) = delete;
    ScriptedHttpServer& operator=(const ScriptedHttpServer&) = delete;

    // The reply to every later connection; the connection is closed after its last step.
    void reply(std::vector<ReplyStep> steps) {
        std::lock_guard lock(mutex_);
        steps_ = std::move(steps);
    }

    unsigned short port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // The head (request line and headers) of every request received, oldest first.
    std::vector<std::string> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    // Waits for `fd` to be ready for `events`, giving up when the server stops.
    bool wait_for(int fd, short events) {
        while (!stop_) {
            pollfd p{fd, events, 0};
            const int ready = ::poll(&p, 1, 20);
            if (ready > 0) return true;
            if (ready < 0) return false;
        }
        return false;
    }

    void serve() {
        while (wait_for(listener_, POLLIN)) {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            // Each connection on its own thread, so a stalled one holds up no other.
            connections_.emplace_back([this, client] {
                answer(client);
                ::close(client);
            });
        }
    }

    void answer(int client) {
        std::string head;
        char buffer[4096];
        while (head.find("\r\n\r\n") == std::string::npos) {
            if (!wait_for(client, POLLIN)) return;
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            head.append(buffer, static_cast<std::size_t>(got));
        }
        std::vector<ReplyStep> steps;
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(head.substr(0, head.find("\r\n\r\n") + 4));
            steps = steps_;
        }
        for (const ReplyStep& step : steps) {
            std::string_view rest = step.bytes;
            while (!rest.empty()) {
                if (!wait_for(client, POLLOUT)) return;
                const ssize_t sent = ::send(client, rest.data(), rest.size(), MSG_NOSIGNAL);
                if (sent <= 0) return;  // the client went away
                rest.remove_prefix(static_cast<std::size_t>(sent));
            }
            const auto until = std::chrono::steady_clock::now() + step.pause;
            while (!stop_ && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (stop_) return;
        }
    }

    int listener_ = -1;
    unsigned short port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<ReplyStep> steps_;
    std::vector<std::string> requests_;
    std::vector<std::thread> connections_;  // touched only by the accepting thread, then the destructor
    std::thread thread_;
};

}  // namespace korvane::testing
