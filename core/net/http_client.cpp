#include "net/http_client.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <memory>
#include <mutex>
#include <system_error>
#include <optional>
#include <string_view>

#include "base/text.h"
#include "base/version.h"

namespace korvane {

namespace {

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct MultiDeleter {
    void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};
struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

constexpr const char* k_system_certificates = "/etc/ssl/certs";
constexpr std::chrono::milliseconds k_check_every{50};

bool g_ready = false;
std::once_flag g_init_once;

bool global_ready() {
    init_http_client();
    return g_ready;
}

bool starts_with_ci(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (ascii_lower(text[i]) != ascii_lower(prefix[i])) return false;
    }
    return true;
}

std::string duration_text(std::chrono::milliseconds ms) {
    if (ms.count() % 1000 == 0) return fmt::format("{} s", ms.count() / 1000);
    return fmt::format("{} ms", ms.count());
}

// Why an address may not be asked for, or none.
std::optional<std::string> refused_address(const std::string& url) {
    std::unique_ptr<CURLU, UrlDeleter> u(curl_url());
    if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return "the address does not parse: " + url;
    }
    char* scheme = nullptr;
    char* host = nullptr;
    std::optional<std::string> why;
    if (curl_url_get(u.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
        curl_url_get(u.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) {
        why = "the address does not parse: " + url;
    } else if (std::string_view(scheme) == "https") {
    } else if (std::string_view(scheme) == "http" && is_loopback_host(host)) {
    } else {
        why = "only https addresses are asked for, not " + url;
    }
    curl_free(scheme);
    curl_free(host);
    return why;
}

bool is_redirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// One hop of the chain: the state its callbacks share.
struct Transfer {
    const HttpRequest* request = nullptr;
    const Clock* clock = nullptr;
    Clock::time_point send_deadline;
    Clock::time_point body_deadline;
    long status = 0;
    bool headers_done = false;
    bool reading_body = false;  // a 2xx answer whose body is wanted
    bool stopped_on_purpose = false;
    std::string content_type;
    std::string body;
    std::optional<HttpFailure> abort;
};

std::chrono::milliseconds body_timeout(const HttpRequest& r) { return r.body_timeout.value_or(r.timeout); }

std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    const std::string_view line(data, n);
    if (starts_with_ci(line, "HTTP/")) {
        t.headers_done = false;
        t.content_type.clear();
        const auto space = line.find(' ');
        t.status = space == std::string_view::npos ? 0 : std::atol(std::string(line.substr(space + 1, 3)).c_str());
    } else if (trim_ascii_space(line).empty()) {
        if (t.status >= 200 || t.status == 0) {
            t.headers_done = true;
            t.reading_body = t.status >= 200 && t.status <= 299;
            t.body_deadline = t.clock->now() + body_timeout(*t.request);
        }
    } else if (starts_with_ci(line, "content-type:")) {
        t.content_type = std::string(trim_ascii_space(line.substr(13)));
    }
    return n;
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (!t.reading_body) {
        // A redirect's or an error's body is never read.
        t.stopped_on_purpose = true;
        return 0;
    }
    if (t.body.size() + n > t.request->max_body) {
        t.abort = HttpFailure{HttpStep::Read, t.request->too_large};
        return 0;
    }
    t.body.append(data, n);
    return n;
}

// Whether the transfer must stop now (cancelled, or past the deadline of its phase); sets
// its failure.
bool must_stop(Transfer& t) {
    const bool in_body = t.headers_done && t.reading_body;
    if (t.request->cancel != nullptr && t.request->cancel->load()) {
        t.abort = HttpFailure{in_body ? HttpStep::Read : HttpStep::Send, "cancelled"};
        return true;
    }
    const Clock::time_point now = t.clock->now();
    if (!t.headers_done && now >= t.send_deadline) {
        t.abort = HttpFailure{HttpStep::Send, "no answer within " + duration_text(t.request->timeout)};
        return true;
    }
    if (in_body && now >= t.body_deadline) {
        t.abort = HttpFailure{HttpStep::Read,
                              "the body did not arrive within " + duration_text(body_timeout(*t.request))};
        return true;
    }
    return false;
}

// Drives the transfer, looking at the cancel flag and the deadlines every 50 ms even while
// nothing arrives.
CURLcode run(CURLM* multi, Transfer& t) {
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) return CURLE_FAILED_INIT;
        if (running == 0) break;
        if (must_stop(t)) return CURLE_ABORTED_BY_CALLBACK;
        curl_multi_poll(multi, nullptr, 0, static_cast<int>(k_check_every.count()), nullptr);
    }
    CURLcode result = CURLE_OK;
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg == CURLMSG_DONE) result = msg->data.result;
    }
    return result;
}

struct Hop {
    std::optional<HttpFailure> failure;
    Transfer transfer;
    std::string next_url;
};

void one_hop(const HttpRequest& request, const std::string& url, Clock::time_point send_deadline, Hop& hop) {
    Transfer& t = hop.transfer;
    t.request = &request;
    t.clock = request.clock ? request.clock : &steady_clock();
    t.send_deadline = send_deadline;

    std::unique_ptr<CURL, CurlDeleter> curl(global_ready() ? curl_easy_init() : nullptr);
    if (!curl) {
        hop.failure = HttpFailure{HttpStep::Build, "libcurl could not start"};
        return;
    }
    char error[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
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
                 curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeout.count())) ==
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
    if (!built) {
        hop.failure = HttpFailure{HttpStep::Build, error[0] ? error : "an option was refused"};
        return;
    }

    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!multi || curl_multi_add_handle(multi.get(), c) != CURLM_OK) {
        hop.failure = HttpFailure{HttpStep::Build, "libcurl could not start"};
        return;
    }
    const CURLcode code = run(multi.get(), t);
    curl_multi_remove_handle(multi.get(), c);
    if (t.abort) {
        hop.failure = t.abort;
        return;
    }
    if (code != CURLE_OK && !(code == CURLE_WRITE_ERROR && t.stopped_on_purpose)) {
        const std::string why = error[0] ? error : curl_easy_strerror(code);
        hop.failure = HttpFailure{t.reading_body ? HttpStep::Read : HttpStep::Send, why};
        return;
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    t.status = status;
    if (is_redirect(status)) {
        char* location = nullptr;
        if (curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location != nullptr) {
            hop.next_url = location;
        }
    }
}

}  // namespace

std::string program_user_agent() { return std::string("Korvane/") + k_program_version; }

void init_http_client() {
    std::call_once(g_init_once, [] { g_ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
}

std::string percent_encode_segment(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += fmt::format("%{:02X}", c);
        }
    }
    return out;
}

bool is_loopback_host(std::string_view host) {
    std::string lower;
    for (char ch : host) lower += ascii_lower(ch);
    if (lower == "localhost" || lower == "[::1]" || lower == "::1") return true;
    // 127.0.0.0/8 in dotted form.
    if (!host.starts_with("127.")) return false;
    int dots = 0;
    for (char ch : host) {
        if (ch == '.') {
            ++dots;
        } else if (ch < '0' || ch > '9') {
            return false;
        }
    }
    return dots == 3;
}

std::expected<HttpAnswer, HttpFailure> http_get(const HttpRequest& request) {
    const Clock& clock = request.clock ? *request.clock : steady_clock();
    const Clock::time_point send_deadline = clock.now() + request.timeout;
    std::string url = request.url;
    for (int redirects = 0;; ++redirects) {
        if (auto why = refused_address(url)) return std::unexpected(HttpFailure{HttpStep::Send, *why});
        Hop hop;
        one_hop(request, url, send_deadline, hop);
        if (hop.failure) return std::unexpected(*hop.failure);
        const long status = hop.transfer.status;
        if (is_redirect(status) && !hop.next_url.empty() && request.max_redirects > 0) {
            if (redirects + 1 > request.max_redirects) {
                return std::unexpected(
                    HttpFailure{HttpStep::Send, fmt::format("more than {} redirects", request.max_redirects)});
            }
            url = std::move(hop.next_url);
            continue;
        }
        if (status < 200 || status > 299) {
            return std::unexpected(HttpFailure{HttpStep::Status, status_text(status), status});
        }
        return HttpAnswer{status, std::move(hop.transfer.content_type), std::move(hop.transfer.body)};
    }
}

}  // namespace korvane
