#pragma once

// One blocking GET with the system's own HTTP client (libcurl on Linux, WinHTTP on Windows),
// made afresh for each request and dropped after it; no connection outlives its request.
//
// Every address and every redirect must be https with the server's certificate verified;
// plain http is allowed only to this machine (127.0.0.0/8, ::1, localhost), for tests and
// local mirrors, and only when the address asked for is such: no redirect steps down from https. Redirects are followed by hand, at most ten, so each target is checked; a
// user name or password in an address is never sent.
// The time-out bounds two waits: the request with its status and headers (over the whole
// redirect chain), then the reading of the body from its first moment. The only header set
// is the User-Agent. A cancel flag stops a request at its next check.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "base/clock.h"

namespace korvane {

// "Korvane/" and the program's version.
std::string program_user_agent();
inline constexpr int k_redirect_limit = 10;

// The system client's global set-up; called by the first request, or once at start-up
// before threads.
void init_http_client();

struct HttpRequest {
    std::string url{};
    std::chrono::milliseconds timeout{20000};                 // until the final headers
    std::optional<std::chrono::milliseconds> body_timeout{};  // the body's own; none: `timeout`
    std::size_t max_body = 4u << 20;
    std::string too_large{"larger than 4 MiB"};  // the reason given when the body passes max_body
    int max_redirects = k_redirect_limit;        // 0: a redirect is a Status failure
    std::optional<std::string> user_agent = program_user_agent();  // none: no User-Agent at all
    const std::atomic<bool>* cancel = nullptr;
    std::filesystem::path extra_ca_file{};  // Linux only: Windows trusts its own store alone (a Build failure)
    const Clock* clock = nullptr;
    // When set, the body goes here piece by piece as it arrives instead of into the answer,
    // whose body stays empty; an error stops the request as a Read failure with its text.
    std::function<std::expected<void, std::string>(std::string_view)> body_sink{};
};

enum class HttpStep { Build, Send, Status, Read };

struct HttpFailure {
    HttpStep step = HttpStep::Send;
    std::string text;  // the client's reason, or for Status "404 Not Found"
    long status = 0;   // for Status
};

struct HttpAnswer {
    long status = 0;
    std::string content_type;
    std::string body;
};

std::expected<HttpAnswer, HttpFailure> http_get(const HttpRequest& request);

// "404 Not Found"; "299 <unknown status code>" for a code without a standard phrase.
std::string status_text(long code);

// Whether a host is this machine: localhost (any case), 127.0.0.0/8 or ::1.
bool is_loopback_host(std::string_view host);

// The text as one path segment of an address: A-Z a-z 0-9 and "-._~" as they are, every
// other byte as %XX, so "/", "..", "?", "#" or a space cannot change what is asked for.
std::string percent_encode_segment(std::string_view text);

}  // namespace korvane
