#pragma once

// Between the client's shared rules (http_client.cpp) and the system's own HTTP client that
// carries one exchange: libcurl on Linux (posix/), WinHTTP on Windows (windows/). The
// shared side checks every address, follows redirects, keeps the two deadlines, caps the
// body and words every failure; the system's side only sends one GET and reports what
// arrives. The same split holds for the digest and the character sets.

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "net/http_client.h"

namespace korvane::net_system {

// An address that passed the checks: https, or http to this machine.
struct Target {
    bool https = true;
    std::string host;  // as written, "[::1]" with its brackets
    unsigned port = 443;
    std::string path = "/";  // the path and query, from its "/"; no fragment

    // The host without the brackets of an IPv6 literal.
    std::string bare_host() const;
    // "scheme://host:port/path", for a client that takes a whole address.
    std::string url() const;
};

// One exchange: what the system's client reports, and the rules it asks about.
class Exchange {
public:
    Exchange(const HttpRequest& request, Clock::time_point send_deadline);

    const HttpRequest& request() const { return request_; }

    // The final answer's head; whether its body is to be read (a 2xx answer). The body's
    // own deadline starts here.
    bool head(long status, std::string content_type, std::string location);
    // A piece of the body; false once it passes the cap (the failure is set).
    bool body(std::string_view bytes);

    // Cancelled, or past the deadline of the current phase: sets the failure.
    bool must_stop();
    // What is left of the current phase, at least 1 ms, for the client's own time-outs.
    std::chrono::milliseconds time_left() const;
    // The body's whole time-out.
    std::chrono::milliseconds body_timeout() const;

    // The client's own failure, in the step of the phase it happened in.
    void fail(std::string text);
    void fail_to_build(std::string text);
    // The client's own time-out: the words of the phase's deadline.
    void timed_out();

    bool failed() const { return failure_.has_value(); }
    bool reading_body() const { return reading_body_; }

    const std::optional<HttpFailure>& failure() const { return failure_; }
    long status() const { return status_; }
    std::string& content_type() { return content_type_; }
    std::string& location() { return location_; }
    std::string& body_bytes() { return body_; }
    // Every body byte taken so far, whether kept here or handed to the request's sink.
    std::size_t received() const { return received_; }

private:
    const HttpRequest& request_;
    const Clock& clock_;
    Clock::time_point send_deadline_;
    Clock::time_point body_deadline_{};
    bool headed_ = false;
    bool reading_body_ = false;
    std::size_t received_ = 0;
    long status_ = 0;
    std::string content_type_;
    std::string location_;
    std::string body_;
    std::optional<HttpFailure> failure_;
};

// The system's client: one GET of the target, redirects not followed. It reports into the
// exchange and looks at must_stop() at least every 50 ms while it waits.
void run_exchange(const Target& target, Exchange& exchange);
// Its global set-up, once per process (called through init_http_client).
bool start_system_client();

// SHA-256 by the system's cryptography; none when it is not available.
std::optional<std::array<unsigned char, 32>> sha256_digest(std::string_view bytes);

// The same over bytes given in pieces, so a large download need not be held whole.
class Sha256State {
public:
    Sha256State();
    ~Sha256State();
    Sha256State(const Sha256State&) = delete;
    Sha256State& operator=(const Sha256State&) = delete;

    void add(std::string_view bytes);
    // The digest of everything added; none when the system could not make it. Once only.
    std::optional<std::array<unsigned char, 32>> finish();

private:
    struct Handles;
    Handles* handles_ = nullptr;
    bool failed_ = false;
};

// The bytes decoded from the named character set to UTF-8, bytes that do not decode becoming
// U+FFFD; none when the system does not know the set.
std::optional<std::string> decode_charset(std::string_view bytes, const std::string& charset);

}  // namespace korvane::net_system
