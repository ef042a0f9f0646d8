#pragma once

// One HTTP(S) GET with the program's rules: certificates verified, redirects not
// followed, a time-out for the answer and another for the body, a cap on the body's
// size, a cancel flag, and no header of our own unless asked for. The request runs
// on the calling thread (never the window thread).

#include <atomic>
#include <chrono>
#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace korvane::net {

// libcurl's global set-up: call once at start-up, before any thread. Later calls do nothing.
void init_http();

struct HttpGetOptions {
    std::chrono::milliseconds answer_timeout{5000};  // from the start until the answer's headers
    std::chrono::milliseconds body_timeout{5000};    // from the headers until the body's end
    std::size_t max_body_bytes = 10u << 20;
    std::optional<std::string> user_agent;  // none: the request carries no User-Agent
    const std::atomic<bool>* cancel = nullptr;
};

enum class HttpFailure {
    Client,   // the client could not be set up
    Network,  // no answer: name, connection, TLS, time-out before the headers, cancelled
    Status,   // an answer outside 200..299 (a redirect included); its body is not read
    Body,     // the body did not arrive whole in time, or is larger than the cap
};

struct HttpError {
    HttpFailure failure = HttpFailure::Network;
    long status = 0;      // the answer's status, for Status
    std::string message;  // one line: the client's description, or for Status "404 Not Found"
};

struct HttpAnswer {
    long status = 0;
    std::string body;
};

std::expected<HttpAnswer, HttpError> http_get(const std::string& url, const HttpGetOptions& options = {});

// The standard reason phrase of a status code, or "<unknown status code>".
std::string_view http_reason_phrase(long status);

}  // namespace korvane::net
