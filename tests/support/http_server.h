#pragma once

// Small HTTP and HTTPS servers on 127.0.0.1 for tests of network code. LoopbackServer gives
// each request the Reply its handler makes for the path (an answer, optionally slowed down or
// cut short, or raw bytes and pauses); its HTTPS form uses a certificate made for the test
// (127.0.0.1 and localhost) whose PEM file a client can be told to trust. ScriptedHttpServer
// answers every connection with one script. Both keep the request heads they received, and
// serve every connection on its own thread.
//
//   testing::LoopbackServer http([](const std::string& path) { return testing::Reply{200, "ok"}; });
//   testing::TestCertificate cert(tmp.path() / "ca.pem");
//   testing::LoopbackServer https(handler, &cert);
//   https.base();  // "https://127.0.0.1:40123"
//
//   testing::ScriptedHttpServer server;
//   server.reply({testing::send(testing::http_answer(200, "OK", "[]"))});
//   EXPECT_TRUE(server.requests().at(0).starts_with("GET /manifest.json "));
//
// On Windows the servers speak plain HTTP only (the client allows it to this machine): the
// TLS side stands on OpenSSL, which the Windows build does not have.

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#endif

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string_view>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace korvane::testing {

// The few socket calls that differ between the systems.
namespace sockets {
#ifdef _WIN32
using Socket = SOCKET;
inline constexpr Socket k_none = INVALID_SOCKET;
inline void start() {
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    (void)started;
}
inline void close(Socket s) { ::closesocket(s); }
inline int wait_readable(Socket s, int ms) {
    WSAPOLLFD p{s, POLLRDNORM, 0};
    return ::WSAPoll(&p, 1, ms);
}
inline long send(Socket s, std::string_view bytes) {
    return ::send(s, bytes.data(), static_cast<int>(bytes.size()), 0);
}
inline long receive(Socket s, char* into, std::size_t size) {
    return ::recv(s, into, static_cast<int>(size), 0);
}
#else
using Socket = int;
inline constexpr Socket k_none = -1;
inline void start() {}
inline void close(Socket s) { ::close(s); }
inline int wait_readable(Socket s, int ms) {
    pollfd p{s, POLLIN, 0};
    return ::poll(&p, 1, ms);
}
inline long send(Socket s, std::string_view bytes) { return ::send(s, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
inline long receive(Socket s, char* into, std::size_t size) { return ::recv(s, into, size, 0); }
#endif
}  // namespace sockets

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
    sockets::start();
    const sockets::Socket fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    sockets::close(fd);
    return ntohs(addr.sin_port);
}

struct Reply {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers = {};
    std::chrono::milliseconds before_headers{0};
    std::chrono::milliseconds mid_body{0};  // pause after the first half of the body
    bool cut_mid_body = false;              // close after half of the promised body
    std::vector<ReplyStep> raw = {};        // when not empty: sent in place of the answer above
    bool endless = false;                   // no length; the body sent over and over until the client stops
};

using Handler = std::function<Reply(const std::string& path)>;

#ifndef _WIN32
class TestCertificate {
public:
    explicit TestCertificate(const std::filesystem::path& pem_file) : pem_(pem_file) {
        key_ = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
        cert_ = X509_new();
        X509_set_version(cert_, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert_), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert_), 3600L * 24);
        X509_set_pubkey(cert_, key_);
        X509_NAME* name = X509_get_subject_name(cert_);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                                   -1, -1, 0);
        X509_set_issuer_name(cert_, name);
        add_extension(NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        add_extension(NID_basic_constraints, "critical,CA:TRUE");
        X509_sign(cert_, key_, EVP_sha256());
        if (FILE* f = std::fopen(pem_.c_str(), "wb")) {
            PEM_write_X509(f, cert_);
            std::fclose(f);
        }
    }
    ~TestCertificate() {
        X509_free(cert_);
        EVP_PKEY_free(key_);
    }
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    const std::filesystem::path& pem_file() const { return pem_; }
    X509* cert() const { return cert_; }
    EVP_PKEY* key() const { return key_; }

private:
    void add_extension(int nid, const char* value) {
        X509V3_CTX ctx;
        X509V3_set_ctx(&ctx, cert_, cert_, nullptr, nullptr, 0);
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        X509_add_ext(cert_, ext, -1);
        X509_EXTENSION_free(ext);
    }

    std::filesystem::path pem_;
    EVP_PKEY* key_ = nullptr;
    X509* cert_ = nullptr;
};
#else
class TestCertificate;
#endif

class LoopbackServer {
public:
    explicit LoopbackServer(Handler handler, const TestCertificate* tls = nullptr) : handler_(std::move(handler)) {
#ifndef _WIN32
        if (tls) {
            ctx_ = SSL_CTX_new(TLS_server_method());
            SSL_CTX_use_certificate(ctx_, tls->cert());
            SSL_CTX_use_PrivateKey(ctx_, tls->key());
        }
        int yes = 1;
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
#else
        (void)tls;
        sockets::start();
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
#endif
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { accept_loop(); });
    }

    ~LoopbackServer() {
        {
            std::lock_guard guard(lock_);
            stopping_ = true;
        }
        wake_.notify_all();
        acceptor_.join();
        for (std::thread& t : connections_) t.join();
        sockets::close(listener_);
#ifndef _WIN32
        if (ctx_) SSL_CTX_free(ctx_);
#endif
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    unsigned port() const { return port_; }
    std::string base() const { return std::string(ctx_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_); }

    // The request heads received so far, in order.
    std::vector<std::string> requests() const {
        std::lock_guard guard(lock_);
        return requests_;
    }
    std::size_t request_count() const { return requests().size(); }

private:
#ifdef _WIN32
    using SSL_CTX = void;
    struct SSL;
#endif
    struct Connection {
        sockets::Socket fd = sockets::k_none;
        SSL* ssl = nullptr;

        bool send(std::string_view bytes) const {
            while (!bytes.empty()) {
#ifndef _WIN32
                const long n = ssl ? SSL_write(ssl, bytes.data(), static_cast<int>(bytes.size()))
                                   : sockets::send(fd, bytes);
#else
                const long n = sockets::send(fd, bytes);
#endif
                if (n <= 0) return false;
                bytes.remove_prefix(static_cast<std::size_t>(n));
            }
            return true;
        }
        long receive(char* into, std::size_t size) const {
#ifndef _WIN32
            if (ssl) return SSL_read(ssl, into, static_cast<int>(size));
#endif
            return sockets::receive(fd, into, size);
        }
    };

    // Sleeps, or less when the server is being stopped; false when stopping.
    bool pause(std::chrono::milliseconds ms) {
        std::unique_lock guard(lock_);
        return !wake_.wait_for(guard, ms, [this] { return stopping_; });
    }

    // Waits until the connection has bytes to read; false when the server is being stopped.
    bool readable(const Connection& c) const {
#ifndef _WIN32
        if (c.ssl && SSL_pending(c.ssl) > 0) return true;
#endif
        while (!stopping()) {
            const int ready = sockets::wait_readable(c.fd, 20);
            if (ready != 0) return ready > 0;
        }
        return false;
    }

    bool stopping() const {
        std::lock_guard guard(lock_);
        return stopping_;
    }

    void accept_loop() {
        while (!stopping()) {
            if (sockets::wait_readable(listener_, 50) <= 0) continue;
            const sockets::Socket fd = ::accept(listener_, nullptr, nullptr);
            if (fd == sockets::k_none) continue;
            std::lock_guard guard(lock_);
            connections_.emplace_back([this, fd] { serve(fd); });
        }
    }

    void serve(sockets::Socket fd) {
        Connection c{fd, nullptr};
#ifndef _WIN32
        if (ctx_) {
            c.ssl = SSL_new(ctx_);
            SSL_set_fd(c.ssl, fd);
            if (SSL_accept(c.ssl) != 1) {
                SSL_free(c.ssl);
                ::close(fd);
                return;
            }
        }
#endif
        std::string head;
        char buffer[4096];
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
            if (!readable(c)) break;
            const long n = c.receive(buffer, sizeof buffer);
            if (n <= 0) break;
            head.append(buffer, static_cast<std::size_t>(n));
        }
        if (head.find("\r\n\r\n") != std::string::npos) {
            {
                std::lock_guard guard(lock_);
                requests_.push_back(head);
            }
            const auto first_space = head.find(' ');
            const auto second_space = head.find(' ', first_space + 1);
            respond(c, handler_(head.substr(first_space + 1, second_space - first_space - 1)));
        }
#ifndef _WIN32
        if (c.ssl) {
            SSL_shutdown(c.ssl);
            SSL_free(c.ssl);
        }
#endif
        sockets::close(fd);
    }

    void respond(const Connection& c, const Reply& r) {
        if (!r.raw.empty()) {
            for (const ReplyStep& step : r.raw) {
                if (!step.bytes.empty() && !c.send(step.bytes)) return;
                if (step.pause.count() > 0 && !pause(step.pause)) return;
            }
            return;
        }
        if (r.before_headers.count() > 0 && !pause(r.before_headers)) return;
        std::string out = "HTTP/1.1 " + std::to_string(r.status) + " Whatever\r\n";
        for (const auto& [k, v] : r.headers) out += k + ": " + v + "\r\n";
        if (r.endless) {
            if (!c.send(out + "Connection: close\r\n\r\n")) return;
            // Bounded all the same, so a client that never stops cannot keep the test running.
            for (int i = 0; i < 1 << 20 && !r.body.empty() && c.send(r.body); ++i) {
                std::lock_guard guard(lock_);
                if (stopping_) return;
            }
            return;
        }
        const std::size_t promised = r.cut_mid_body ? r.body.size() * 2 + 10 : r.body.size();
        out += "Content-Length: " + std::to_string(promised) + "\r\nConnection: close\r\n\r\n";
        if (!c.send(out)) return;
        const std::size_t half = r.body.size() / 2;
        if (!c.send(std::string_view(r.body).substr(0, half))) return;
        if (r.mid_body.count() > 0 && !pause(r.mid_body)) return;
        c.send(std::string_view(r.body).substr(half));
    }

    Handler handler_;
    SSL_CTX* ctx_ = nullptr;
    sockets::Socket listener_ = sockets::k_none;
    unsigned port_ = 0;
    mutable std::mutex lock_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::vector<std::string> requests_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

class ScriptedHttpServer {
public:
    ScriptedHttpServer() = default;
    ScriptedHttpServer(const ScriptedHttpServer&) = delete;
    ScriptedHttpServer& operator=(const ScriptedHttpServer&) = delete;

    // The reply to every later connection; the connection is closed after its last step.
    void reply(std::vector<ReplyStep> steps) {
        std::lock_guard lock(mutex_);
        steps_ = std::move(steps);
    }

    unsigned short port() const { return static_cast<unsigned short>(server_.port()); }
    std::string base() const { return server_.base(); }
    // The head (request line and headers) of every request received, oldest first.
    std::vector<std::string> requests() const { return server_.requests(); }

private:
    Reply scripted() {
        std::lock_guard lock(mutex_);
        Reply r;
        r.raw = steps_;
        if (r.raw.empty()) r.raw.push_back(pause(std::chrono::milliseconds(0)));
        return r;
    }

    std::mutex mutex_;
    std::vector<ReplyStep> steps_;
    LoopbackServer server_{[this](const std::string&) { return scripted(); }};
};

}  // namespace korvane::testing
