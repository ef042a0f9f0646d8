// One exchange on libcurl, made afresh for each request and dropped after it.

#include <curl/curl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

#include "base/text.h"
#include "net/http_exchange.h"

namespace korvane::net_system {

namespace {

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct MultiDeleter {
    void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};

constexpr const char* k_system_certificates = "/etc/ssl/certs";
constexpr int k_check_every_ms = 50;

bool starts_with_ci(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (ascii_lower(text[i]) != ascii_lower(prefix[i])) return false;
    }
    return true;
}

// What the callbacks of one transfer share.
struct Transfer {
    Exchange* exchange = nullptr;
    long status = 0;
    std::string content_type;
    std::string location;
    bool headed = false;
    bool stopped_on_purpose = false;  // a redirect's or an error's body is never read
};

std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    const std::string_view line(data, n);
    if (starts_with_ci(line, "HTTP/")) {
        t.content_type.clear();
        t.location.clear();
        const auto space = line.find(' ');
        t.status = space == std::string_view::npos ? 0 : std::atol(std::string(line.substr(space + 1, 3)).c_str());
    } else if (trim_ascii_space(line).empty()) {
        // An interim answer (1xx) is passed over for the one that follows it.
        if (t.status >= 200 || t.status == 0) {
            t.headed = true;
            t.exchange->head(t.status, t.content_type, t.location);
        }
    } else if (starts_with_ci(line, "content-type:")) {
        t.content_type = std::string(trim_ascii_space(line.substr(13)));
    } else if (starts_with_ci(line, "location:")) {
        t.location = std::string(trim_ascii_space(line.substr(9)));
    }
    return n;
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (!t.exchange->reading_body()) {
        t.stopped_on_purpose = true;
        return 0;
    }
    return t.exchange->body(std::string_view(data, n)) ? n : 0;
}

// Drives the transfer, looking at the cancel flag and the deadlines every 50 ms even while
// nothing arrives.
CURLcode run(CURLM* multi, Exchange& exchange) {
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) return CURLE_FAILED_INIT;
        if (running == 0) break;
        if (exchange.must_stop()) return CURLE_ABORTED_BY_CALLBACK;
        curl_multi_poll(multi, nullptr, 0, k_check_every_ms, nullptr);
    }
    CURLcode result = CURLE_OK;
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg == CURLMSG_DONE) result = msg->data.result;
    }
    return result;
}

}  // namespace

bool start_system_client() { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }

void run_exchange(const Target& target, Exchange& exchange) {
    const HttpRequest& request = exchange.request();
    Transfer t;
    t.exchange = &exchange;
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) return exchange.fail_to_build("libcurl could not start");
    char error[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    const std::string url = target.url();
    bool built = curl_easy_setopt(c, CURLOPT_URL, url.c_str()) == CURLE_OK &&
                 curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error) == CURLE_OK &&
                 (!request.user_agent ||
                  curl_easy_setopt(c, CURLOPT_USERAGENT, request.user_agent->c_str()) == CURLE_OK) &&
                 curl_easy_setopt(c, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L) == CURLE_OK &&
                 curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
                 curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&
                 curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
                 curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
                 curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
                 curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(exchange.time_left().count())) ==
                     CURLE_OK &&
                 curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, on_header) == CURLE_OK &&
                 curl_easy_setopt(c, CURLOPT_HEADERDATA, &t) == CURLE_OK &&
                 curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_body) == CURLE_OK &&
                 curl_easy_setopt(c, CURLOPT_WRITEDATA, &t) == CURLE_OK;
    if (built && !request.extra_ca_file.empty()) {
        // The test authority beside the system's store, never in place of verification.
        built = curl_easy_setopt(c, CURLOPT_CAINFO, request.extra_ca_file.c_str()) == CURLE_OK;
        std::error_code ec;
        if (built && std::filesystem::is_directory(k_system_certificates, ec)) {
            built = curl_easy_setopt(c, CURLOPT_CAPATH, k_system_certificates) == CURLE_OK;
        }
    }
    if (!built) return exchange.fail_to_build(error[0] ? error : "an option was refused");

    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!multi || curl_multi_add_handle(multi.get(), c) != CURLM_OK) {
        return exchange.fail_to_build("libcurl could not start");
    }
    const CURLcode code = run(multi.get(), exchange);
    curl_multi_remove_handle(multi.get(), c);
    if (exchange.failed()) return;
    if (code != CURLE_OK && !(code == CURLE_WRITE_ERROR && t.stopped_on_purpose)) {
        return exchange.fail(error[0] ? error : curl_easy_strerror(code));
    }
    if (!t.headed) exchange.head(t.status, t.content_type, t.location);
}

}  // namespace korvane::net_system
