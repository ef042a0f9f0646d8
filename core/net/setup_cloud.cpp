#include "net/setup_cloud.h"

#include <algorithm>
#include <exception>
#include <ostream>

#include <fmt/format.h>

#include "config/app_config.h"
#include "net/http_client.h"
#include "telemetry/json_cursor.h"
#include "telemetry/record_json.h"

namespace korvane {

namespace {

bool is_digits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool starts_with_nocase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// The host of "host[:port][/path]" is one of this machine's names.
bool names_this_machine(std::string_view rest) {
    std::string_view host;
    if (rest.starts_with("[::1]")) {
        host = rest.substr(0, 5);
    } else {
        host = rest.substr(0, rest.find_first_of(":/"));
    }
    if (!is_loopback_host(host)) return false;
    rest.remove_prefix(host.size());
    if (rest.starts_with(':')) {
        rest.remove_prefix(1);
        const std::size_t end = std::min(rest.find('/'), rest.size());
        if (!is_digits(rest.substr(0, end))) return false;
        rest.remove_prefix(end);
    }
    return rest.empty() || rest.starts_with('/');
}

bool is_usable_base(std::string_view base) {
    for (char c : base) {
        const auto u = static_cast<unsigned char>(c);
        // Spaces, controls and the parts an address ends in would change what the file names point at.
        if (u <= 0x20 || u == 0x7F || c == '?' || c == '#' || c == '\\') return false;
    }
    if (starts_with_nocase(base, "https://")) {
        const std::string_view rest = base.substr(8);
        return !rest.empty() && rest.front() != '/' && rest.substr(0, rest.find('/')).find('@') == std::string_view::npos;
    }
    if (starts_with_nocase(base, "http://")) return names_this_machine(base.substr(7));
    return false;
}

template <class Item>
std::expected<std::vector<Item>, std::string> read_array(std::string_view text, std::size_t text_max_bytes) {
    JsonCursor cursor(text, 8);
    RecordReadOptions options;
    options.text_max_bytes = text_max_bytes;
    RecordReader reader(cursor, options);
    std::vector<Item> items;
    if (!reader.read(items) || !cursor.finish()) return std::unexpected(cursor.error());
    return items;
}

std::string fetch_error_text(const HttpFailure& e) {
    switch (e.step) {
        case HttpStep::Build: return fmt::format("Client build error: {}", e.text);
        case HttpStep::Send: return fmt::format("Network error: {}", e.text);
        case HttpStep::Status: return fmt::format("HTTP status {}", e.text);
        case HttpStep::Read: return fmt::format("JSON parse error: {}", e.text);
    }
    return fmt::format("Network error: {}", e.text);
}

// The body of one file of the cloud, or the error text. The cloud's files are asked for
// without a User-Agent and without following redirects.
std::expected<std::string, std::string> download(const SetupCloudRequest& request, const std::string& address) {
    HttpRequest options;
    options.url = address;
    options.timeout = request.answer_timeout;
    options.body_timeout = request.body_timeout;
    options.max_body = k_setup_cloud_max_bytes;
    options.too_large = fmt::format("the answer is larger than {} bytes", k_setup_cloud_max_bytes);
    options.max_redirects = 0;
    options.user_agent.reset();
    options.cancel = request.cancel;
    auto answer = http_get(options);
    if (!answer) return std::unexpected(fetch_error_text(answer.error()));
    return std::move(answer->body);
}

template <class Item, class Read>
std::expected<std::vector<Item>, std::string> fetch_list(const SetupCloudRequest& request, const std::string& address,
                                                         Read read) {
    // The threads that call this end on the error text, never on an exception.
    try {
        auto body = download(request, address);
        if (!body) return std::unexpected(body.error());
        auto items = read(*body);
        if (!items) return std::unexpected(fmt::format("JSON parse error: {}", items.error()));
        return items;
    } catch (const std::exception& e) {
        return std::unexpected(std::string(e.what()));
    }
}

std::string trimmed_base(std::string_view base) {
    while (base.ends_with('/')) base.remove_suffix(1);
    return std::string(base);
}

}  // namespace

std::string usable_setup_cloud_base(std::string_view configured, std::ostream& warnings) {
    if (is_usable_base(configured)) return trimmed_base(configured);
    std::string shown(configured);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    warnings << fmt::format("setup_cloud_base \"{}\" is not an https address (or http to this machine); using {}\n",
                            shown, k_default_setup_cloud_base);
    return std::string(k_default_setup_cloud_base);
}

std::expected<std::vector<ManifestItem>, std::string> setup_manifest_from_json(std::string_view text) {
    return read_array<ManifestItem>(text, 4096);
}

std::expected<std::vector<ManifestItem>, std::string> fetch_setup_manifest(const SetupCloudRequest& request) {
    return fetch_list<ManifestItem>(request, request.base + "/manifest.json", &setup_manifest_from_json);
}

std::expected<std::vector<CarSetup>, std::string> fetch_car_setups(const SetupCloudRequest& request,
                                                                   std::string_view name) {
    if (name.empty() || name == "." || name == "..")
        return std::unexpected(fmt::format("Network error: \"{}\" is not a car name the setup cloud can have", name));
    const std::string address = fmt::format("{}/{}.json", request.base, percent_encode_segment(name));
    auto setups = fetch_list<CarSetup>(request, address, &car_setups_from_json);
    if (!setups) return setups;
    for (CarSetup& setup : *setups) {
        setup.from_cloud = true;
        setup.car_id = std::string(name);
        if (setup.author.empty()) setup.author = "Server";
    }
    return setups;
}

}  // namespace korvane
