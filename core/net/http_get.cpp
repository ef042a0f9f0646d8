#include "net/http_get.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include <fmt/format.h>

namespace korvane::net {

namespace {

using Clock = std::chrono::steady_clock;

// How often a quiet transfer looks at its deadlines and the cancel flag.
constexpr std::chrono::milliseconds k_check_every{50};

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

struct Transfer {
    CURL* easy = nullptr;
    std::size_t max_body_bytes = 0;
    std::string body;
    bool headers_done = false;
    Clock::time_point headers_at{};
    long status = 0;
    bool refused_status = false;
    bool over_cap = false;
    bool callback_failed = false;
};

bool is_success(long status) { return status >= 200 && status <= 299; }

std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    const std::string_view line(data, bytes);
    if (line != "\r\n" && line != "\n") return bytes;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 100 && status <= 199) return bytes;  // an interim answer; the real one follows
    t.headers_done = true;
    t.headers_at = Clock::now();
    t.status = status;
    if (!is_success(status)) {
        t.refused_status = true;
        return 0;  // the body of a refusal is not read
    }
    return bytes;
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (bytes > t.max_body_bytes - t.body.size()) {
        t.over_cap = true;
        return 0;
    }
    try {
        t.body.append(data, bytes);
    } catch (...) {
        t.callback_failed = true;
        return 0;
    }
    return bytes;
}

std::string duration_text(std::chrono::milliseconds ms) {
    if (ms.count() % 1000 == 0) return fmt::format("{} s", ms.count() / 1000);
    return fmt::format("{} ms", ms.count());
}

HttpError error(HttpFailure failure, std::string message) { return HttpError{failure, 0, std::move(message)}; }

std::string curl_text(CURLcode code, const char* detail) {
    return detail != nullptr && detail[0] != '\0' ? std::string(detail) : std::string(curl_easy_strerror(code));
}

}  // namespace

void init_http() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string_view http_reason_phrase(long status) {
    struct Phrase {
        long status;
        std::string_view text;
    };
    static constexpr Phrase phrases[] = {
        {100, "Continue"}, {101, "Switching Protocols"}, {102, "Processing"}, {103, "Early Hints"},
        {200, "OK"}, {201, "Created"}, {202, "Accepted"}, {203, "Non-Authoritative Information"},
        {204, "No Content"}, {205, "Reset Content"}, {206, "Partial Content"}, {207, "Multi-Status"},
        {208, "Already Reported"}, {226, "IM Used"},
        {300, "Multiple Choices"}, {301, "Moved Permanently"}, {302, "Found"}, {303, "See Other"},
        {304, "Not Modified"}, {305, "Use Proxy"}, {307, "Temporary Redirect"}, {308, "Permanent Redirect"},
        {400, "Bad Request"}, {401, "Unauthorized"}, {402, "Payment Required"}, {403, "Forbidden"},
        {404, "Not Found"}, {405, "Method Not Allowed"}, {406, "Not Acceptable"},
        {407, "Proxy Authentication Required"}, {408, "Request Timeout"}, {409, "Conflict"}, {410, "Gone"},
        {411, "Length Required"}, {412, "Precondition Failed"}, {413, "Payload Too Large"},
        {414, "URI Too Long"}, {415, "Unsupported Media Type"}, {416, "Range Not Satisfiable"},
        {417, "Expectation Failed"}, {418, "I'm a teapot"}, {421, "Misdirected Request"},
        {422, "Unprocessable Entity"}, {423, "Locked"}, {424, "Failed Dependency"}, {425, "Too Early"},
        {426, "Upgrade Required"}, {428, "Precondition Required"}, {429, "Too Many Requests"},
        {431, "Request Header Fields Too Large"}, {451, "Unavailable For Legal Reasons"},
        {500, "Internal Server Error"}, {501, "Not Implemented"}, {502, "Bad Gateway"},
        {503, "Service Unavailable"}, {504, "Gateway Timeout"}, {505, "HTTP Version Not Supported"},
        {506, "Variant Also Negotiates"}, {507, "Insufficient Storage"}, {508, "Loop Detected"},
        {510, "Not Extended"}, {511, "Network Authentication Required"},
    };
    for (const Phrase& p : phrases)
        if (p.status == status) return p.text;
    return "<unknown status code>";
}

std::expected<HttpAnswer, HttpError> http_get(const std::string& url, const HttpGetOptions& options) {
    init_http();
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi) return std::unexpected(error(HttpFailure::Client, "the HTTP client could not be set up"));

    Transfer t;
    t.easy = easy.get();
    t.max_body_bytes = options.max_body_bytes;
    char detail[CURL_ERROR_SIZE] = {};
    CURL* e = easy.get();
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &on_header);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &on_body);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    if (options.user_agent) curl_easy_setopt(e, CURLOPT_USERAGENT, options.user_agent->c_str());
    if (curl_multi_add_handle(multi.get(), e) != CURLM_OK)
        return std::unexpected(error(HttpFailure::Client, "the HTTP client could not be set up"));

    const Clock::time_point start = Clock::now();
    const Clock::time_point answer_deadline = start + options.answer_timeout;
    std::optional<HttpError> stopped;
    for (;;) {
        int running = 0;
        if (const CURLMcode mc = curl_multi_perform(multi.get(), &running); mc != CURLM_OK) {
            stopped = error(HttpFailure::Network, curl_multi_strerror(mc));
            break;
        }
        if (running == 0) break;
        const Clock::time_point now = Clock::now();
        const HttpFailure phase = t.headers_done ? HttpFailure::Body : HttpFailure::Network;
        if (options.cancel != nullptr && options.cancel->load()) {
            stopped = error(phase, "cancelled");
            break;
        }
        const Clock::time_point deadline = t.headers_done ? t.headers_at + options.body_timeout : answer_deadline;
        if (now >= deadline) {
            stopped = t.headers_done
                          ? error(phase, fmt::format("the body did not arrive within {}",
                                                     duration_text(options.body_timeout)))
                          : error(phase, fmt::format("no answer within {}", duration_text(options.answer_timeout)));
            break;
        }
        const auto wait = std::min(k_check_every, std::chrono::ceil<std::chrono::milliseconds>(deadline - now));
        curl_multi_poll(multi.get(), nullptr, 0, static_cast<int>(wait.count()), nullptr);
    }
    // Read before the handle leaves the multi, which drops its message.
    CURLcode result = CURLE_OK;
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi.get(), &queued)) {
        if (msg->msg == CURLMSG_DONE) result = msg->data.result;
    }
    curl_multi_remove_handle(multi.get(), e);
    if (stopped) return std::unexpected(*stopped);

    if (t.refused_status) {
        return std::unexpected(HttpError{HttpFailure::Status, t.status,
                                         fmt::format("{} {}", t.status, http_reason_phrase(t.status))});
    }
    if (t.over_cap)
        return std::unexpected(
            error(HttpFailure::Body, fmt::format("the answer is larger than {} bytes", options.max_body_bytes)));
    if (t.callback_failed) return std::unexpected(error(HttpFailure::Body, "the answer could not be kept"));
    if (result != CURLE_OK)
        return std::unexpected(error(t.headers_done ? HttpFailure::Body : HttpFailure::Network,
                                     curl_text(result, detail)));
    long status = t.status;
    if (!t.headers_done) curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    if (!is_success(status))
        return std::unexpected(
            HttpError{HttpFailure::Status, status, fmt::format("{} {}", status, http_reason_phrase(status))});
    return HttpAnswer{status, std::move(t.body)};
}

}  // namespace korvane::net
