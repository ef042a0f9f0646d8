#include "net/site.h"

#include <charconv>
#include <mutex>

#include "base/site_address.h"

namespace korvane {

namespace {

std::mutex g_lock;

NetOptions& options_slot() {
    static NetOptions options{std::string(k_default_site_address), {}, nullptr};
    return options;
}

}  // namespace

std::string SiteAddress::base() const {
    std::string out = scheme + "://" + host;
    if (port) out += ":" + std::to_string(*port);
    return out;
}

std::expected<SiteAddress, std::string> parse_site_address(std::string_view text) {
    while (!text.empty() && text.back() == '/') text.remove_suffix(1);
    const auto sep = text.find("://");
    if (sep == std::string_view::npos) return std::unexpected(std::string("the site address has no scheme"));
    SiteAddress out;
    out.scheme = std::string(text.substr(0, sep));
    if (out.scheme != "https" && out.scheme != "http") {
        return std::unexpected("the site address must be https, not " + out.scheme);
    }
    std::string_view rest = text.substr(sep + 3);
    if (rest.find_first_of("/?#@ ") != std::string_view::npos) {
        return std::unexpected(std::string("the site address must be a scheme and a host only"));
    }
    std::string_view host = rest;
    const auto colon = rest.rfind(':');
    const bool bracketed = !rest.empty() && rest.front() == '[';
    const auto close = rest.find(']');
    if (colon != std::string_view::npos && (!bracketed || (close != std::string_view::npos && colon > close))) {
        host = rest.substr(0, colon);
        const std::string_view digits = rest.substr(colon + 1);
        unsigned port = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
        if (ec != std::errc() || end != digits.data() + digits.size() || port == 0 || port > 65535) {
            return std::unexpected(std::string("the site address has a bad port"));
        }
        out.port = port;
    }
    if (host.empty()) return std::unexpected(std::string("the site address has no host"));
    out.host = std::string(host);
    return out;
}

NetOptions current_net_options() {
    std::lock_guard guard(g_lock);
    return options_slot();
}

void set_net_options(NetOptions options) {
    std::lock_guard guard(g_lock);
    options_slot() = std::move(options);
}

void set_site_address(std::string_view site) {
    std::lock_guard guard(g_lock);
    options_slot().site = std::string(site);
}

}  // namespace korvane
