#pragma once

// The site every request of the program goes to, and the options a request is made with.
// The shell sets the site from config.json once at start; tests hand their own options to
// the request functions.

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/clock.h"

namespace korvane {

struct SiteAddress {
    std::string scheme;  // "https", or "http" for a server on this machine
    std::string host;
    std::optional<unsigned> port;

    // "https://host[:port]", no "/" at the end.
    std::string base() const;
};

// "scheme://host[:port]", a trailing "/" ignored; a path, user or query is refused.
std::expected<SiteAddress, std::string> parse_site_address(std::string_view text);

struct NetOptions {
    std::string site;  // as config.json gives it
    // For tests against a server with a certificate of their own: one more authority that
    // is trusted beside the system's. Certificates are always verified. Linux only: on Windows
    // the system's store alone decides, and a request naming one fails to build.
    std::filesystem::path extra_ca_file;
    const Clock* clock = nullptr;  // the steady clock when null
};

// What the program's own requests use; safe from any thread.
NetOptions current_net_options();
void set_net_options(NetOptions options);
void set_site_address(std::string_view site);

}  // namespace korvane
