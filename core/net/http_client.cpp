#include "net/http_client.h"

#include <fmt/format.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <string_view>

#include "base/text.h"
#include "base/version.h"
#include "net/http_exchange.h"

namespace korvane {

namespace {

using net_system::Exchange;
using net_system::Target;

bool g_ready = false;
std::once_flag g_init_once;

std::string duration_text(std::chrono::milliseconds ms) {
    if (ms.count() % 1000 == 0) return fmt::format("{} s", ms.count() / 1000);
    return fmt::format("{} ms", ms.count());
}

std::chrono::milliseconds body_timeout(const HttpRequest& r) { return r.body_timeout.value_or(r.timeout); }

bool is_scheme(std::string_view text) {
    if (text.empty() || !((text[0] >= 'a' && text[0] <= 'z') || (text[0] >= 'A' && text[0] <= 'Z'))) return false;
    for (char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// The path with its "." and ".." segments taken out, as a reference is resolved.
std::string without_dot_segments(std::string_view path) {
    std::string out;
    while (!path.empty()) {
        if (path.starts_with("../")) {
            path.remove_prefix(3);
        } else if (path.starts_with("./")) {
            path.remove_prefix(2);
        } else if (path.starts_with("/./")) {
            path.remove_prefix(2);
        } else if (path == "/.") {
            path = "/";
        } else if (path.starts_with("/../") || path == "/..") {
            path = path.size() == 3 ? std::string_view("/") : path.substr(3);
            const auto cut = out.rfind('/');
            out.erase(cut == std::string::npos ? 0 : cut);
        } else if (path == "." || path == "..") {
            path = {};
        } else {
            const auto next = path.find('/', 1);
            const auto segment = path.substr(0, next);
            out += segment;
            path.remove_prefix(segment.size());
        }
    }
    return out;
}

// The path and query of an address with the dot segments of the path taken out.
std::string clean_path(std::string_view path_and_query) {
    const auto query = path_and_query.find('?');
    std::string path = without_dot_segments(path_and_query.substr(0, query));
    if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
    if (query != std::string_view::npos) path += path_and_query.substr(query);
    return path;
}

// An absolute address split into its parts and checked: https, or http to this machine;
// no spaces or control bytes; user names and passwords are never sent.
std::expected<Target, std::string> checked_target(const std::string& url) {
    const std::string unparsed = "the address does not parse: " + url;
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F || c == '\\') return std::unexpected(unparsed);
    }
    const auto sep = url.find("://");
    if (sep == std::string::npos || !is_scheme(std::string_view(url).substr(0, sep))) {
        return std::unexpected(unparsed);
    }
    std::string scheme;
    for (char c : std::string_view(url).substr(0, sep)) scheme += ascii_lower(c);
    std::string_view rest = std::string_view(url).substr(sep + 3);
    rest = rest.substr(0, rest.find('#'));
    const auto authority_end = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, authority_end);
    const std::string_view path = authority_end == std::string_view::npos ? "" : rest.substr(authority_end);
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);

    Target t;
    std::string_view port;
    if (authority.starts_with('[')) {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return std::unexpected(unparsed);
        const std::string_view inside = authority.substr(1, close - 1);
        if (inside.empty() || inside.find_first_not_of("0123456789abcdefABCDEF:.") != std::string_view::npos) {
            return std::unexpected(unparsed);
        }
        t.host = std::string(authority.substr(0, close + 1));
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty() && !after.starts_with(':')) return std::unexpected(unparsed);
        if (!after.empty()) port = after.substr(1);
    } else {
        const auto colon = authority.find(':');
        t.host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos) port = authority.substr(colon + 1);
    }
    if (t.host.empty() || t.host.find_first_of("[]%") != std::string::npos) return std::unexpected(unparsed);

    t.https = scheme == "https";
    if (!t.https && !(scheme == "http" && is_loopback_host(t.host))) {
        return std::unexpected("only https addresses are asked for, not " + url);
    }
    t.port = t.https ? 443 : 80;
    if (!port.empty()) {
        unsigned value = 0;
        for (char c : port) {
            if (c < '0' || c > '9' || value > 65535) return std::unexpected(unparsed);
            value = value * 10 + static_cast<unsigned>(c - '0');
        }
        if (value == 0 || value > 65535) return std::unexpected(unparsed);
        t.port = value;
    }
    t.path = clean_path(path);
    return t;
}

// Where a Location value points, read against the address that gave it.
std::string resolved(const Target& base, std::string_view location) {
    location = trim_ascii_space(location);
    location = location.substr(0, location.find('#'));
    const std::string scheme = base.https ? "https" : "http";
    const std::string origin = fmt::format("{}://{}:{}", scheme, base.host, base.port);
    const auto colon = location.find(':');
    if (colon != std::string_view::npos && colon < location.find_first_of("/?") &&
        is_scheme(location.substr(0, colon))) {
        return std::string(location);
    }
    if (location.starts_with("//")) return scheme + ":" + std::string(location);
    if (location.starts_with('/')) return origin + std::string(location);
    const std::string_view base_path = std::string_view(base.path).substr(0, base.path.find('?'));
    if (location.empty()) return origin + base.path;
    if (location.starts_with('?')) return origin + std::string(base_path) + std::string(location);
    return origin + std::string(base_path.substr(0, base_path.rfind('/') + 1)) + std::string(location);
}

bool is_redirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

namespace net_system {

std::string Target::bare_host() const {
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') return host.substr(1, host.size() - 2);
    return host;
}

std::string Target::url() const { return fmt::format("{}://{}:{}{}", https ? "https" : "http", host, port, path); }

Exchange::Exchange(const HttpRequest& request, Clock::time_point send_deadline)
    : request_(request), clock_(request.clock ? *request.clock : steady_clock()), send_deadline_(send_deadline) {}

bool Exchange::head(long status, std::string content_type, std::string location) {
    headed_ = true;
    status_ = status;
    content_type_ = std::move(content_type);
    location_ = std::move(location);
    reading_body_ = status >= 200 && status <= 299;
    body_deadline_ = clock_.now() + body_timeout();
    return reading_body_;
}

bool Exchange::body(std::string_view bytes) {
    if (received_ + bytes.size() > request_.max_body) {
        if (!failure_) failure_ = HttpFailure{HttpStep::Read, request_.too_large};
        return false;
    }
    received_ += bytes.size();
    if (!request_.body_sink) {
        body_.append(bytes);
        return true;
    }
    auto taken = request_.body_sink(bytes);
    if (!taken && !failure_) failure_ = HttpFailure{HttpStep::Read, std::move(taken.error())};
    return taken.has_value();
}

bool Exchange::must_stop() {
    if (failure_) return true;
    if (request_.cancel != nullptr && request_.cancel->load()) {
        failure_ = HttpFailure{reading_body_ ? HttpStep::Read : HttpStep::Send, "cancelled"};
        return true;
    }
    const Clock::time_point now = clock_.now();
    if ((!headed_ && now >= send_deadline_) || (reading_body_ && now >= body_deadline_)) {
        timed_out();
        return true;
    }
    return false;
}

std::chrono::milliseconds Exchange::time_left() const {
    const Clock::time_point until = reading_body_ ? body_deadline_ : send_deadline_;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - clock_.now());
    return std::max(left, std::chrono::milliseconds(1));
}

std::chrono::milliseconds Exchange::body_timeout() const { return korvane::body_timeout(request_); }

void Exchange::fail(std::string text) {
    if (!failure_) failure_ = HttpFailure{reading_body_ ? HttpStep::Read : HttpStep::Send, std::move(text)};
}

void Exchange::fail_to_build(std::string text) {
    if (!failure_) failure_ = HttpFailure{HttpStep::Build, std::move(text)};
}

void Exchange::timed_out() {
    if (failure_) return;
    if (reading_body_) {
        failure_ = HttpFailure{HttpStep::Read, "the body did not arrive within " + duration_text(body_timeout())};
    } else {
        failure_ = HttpFailure{HttpStep::Send, "no answer within " + duration_text(request_.timeout)};
    }
}

}  // namespace net_system

std::string program_user_agent() { return std::string("Korvane/") + k_program_version; }

void init_http_client() {
    std::call_once(g_init_once, [] { g_ready = net_system::start_system_client(); });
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
    init_http_client();
    if (!g_ready) return std::unexpected(HttpFailure{HttpStep::Build, "the system's HTTP client did not start"});
    std::string url = request.url;
    bool began_https = false;
    for (int redirects = 0;; ++redirects) {
        auto target = checked_target(url);
        if (!target) return std::unexpected(HttpFailure{HttpStep::Send, target.error()});
        // Plain http is for an address the user gave for this machine; a remote site stepping
        // down to it could have the answer taken from a service on the user's own machine.
        if (redirects == 0) began_https = target->https;
        if (began_https && !target->https) {
            return std::unexpected(HttpFailure{HttpStep::Send, "a redirect from https to plain http: " + url});
        }
        Exchange exchange(request, send_deadline);
        net_system::run_exchange(*target, exchange);
        if (exchange.failure()) return std::unexpected(*exchange.failure());
        const long status = exchange.status();
        if (is_redirect(status) && !exchange.location().empty() && request.max_redirects > 0) {
            if (redirects + 1 > request.max_redirects) {
                return std::unexpected(
                    HttpFailure{HttpStep::Send, fmt::format("more than {} redirects", request.max_redirects)});
            }
            url = resolved(*target, exchange.location());
            continue;
        }
        if (status < 200 || status > 299) {
            return std::unexpected(HttpFailure{HttpStep::Status, status_text(status), status});
        }
        return HttpAnswer{status, std::move(exchange.content_type()), std::move(exchange.body_bytes())};
    }
}

}  // namespace korvane
