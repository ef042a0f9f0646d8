#include "net/requests.h"

#include <fmt/format.h>

#include <system_error>
#include <thread>

#include "net/http_client.h"
#include "net/text_decode.h"

namespace korvane {

namespace {

using namespace std::chrono_literals;

enum class Wording { Site, Download };

std::string failure_text(const HttpFailure& f, Wording wording, std::string_view host) {
    const bool site = wording == Wording::Site;
    switch (f.step) {
        case HttpStep::Build: return "could not build an HTTP client: " + f.text;
        case HttpStep::Send:
            return site ? fmt::format("could not reach {}: {}", host, f.text)
                        : "could not reach the download: " + f.text;
        case HttpStep::Status: return (site ? "the site answered " : "the download answered ") + f.text;
        case HttpStep::Read:
            return (site ? "could not read the answer: " : "the download stopped part way: ") + f.text;
    }
    return f.text;
}

FetchResult site_text(const NetOptions& options, const std::string& path, std::chrono::milliseconds timeout) {
    return on_request_thread([&]() -> FetchResult {
        const auto site = parse_site_address(options.site);
        if (!site) return std::unexpected(fmt::format("could not reach {}: {}", options.site, site.error()));
        HttpRequest request;
        request.url = site->base() + path;
        request.timeout = timeout;
        request.max_body = k_text_body_limit;
        request.extra_ca_file = options.extra_ca_file;
        request.clock = options.clock;
        auto answer = http_get(request);
        if (!answer) return std::unexpected(failure_text(answer.error(), Wording::Site, site->host));
        return decode_body_text(answer->body, answer->content_type);
    });
}

}  // namespace

FetchResult on_request_thread(const std::function<FetchResult()>& work) {
    FetchResult result = std::unexpected(std::string("could not build an HTTP client: the request did not run"));
    try {
        std::thread request([&] {
            try {
                result = work();
            } catch (const std::exception& e) {
                result = std::unexpected("could not build an HTTP client: " + std::string(e.what()));
            }
        });
        request.join();
    } catch (const std::system_error& e) {
        return std::unexpected("could not build an HTTP client: " + std::string(e.what()));
    }
    return result;
}

FetchResult fetch_update_manifest(const NetOptions& options) {
    return site_text(options, "/download/velkor.json", 20s);
}

FetchResult fetch_catalogue(const NetOptions& options) { return site_text(options, "/modules/catalogue.json", 10s); }

FetchResult fetch_pack(std::string_view id, const NetOptions& options) {
    return site_text(options, "/modules/packs/" + percent_encode_segment(id) + ".json", 10s);
}

FetchResult download_update_body(const std::string& url, std::uint64_t size, const NetOptions& options,
                                 BodySink sink) {
    return on_request_thread([&]() -> FetchResult {
        HttpRequest request;
        request.url = url;
        request.timeout = 20s;
        const std::uint64_t limit = size > 0 ? size : k_build_body_limit;
        request.max_body = static_cast<std::size_t>(limit);
        request.too_large = size > 0 ? fmt::format("larger than the {} bytes the manifest gives", size)
                                     : std::string("larger than 256 MiB");
        request.extra_ca_file = options.extra_ca_file;
        request.clock = options.clock;
        request.body_sink = std::move(sink);
        auto answer = http_get(request);
        if (!answer) return std::unexpected(failure_text(answer.error(), Wording::Download, ""));
        return std::move(answer->body);
    });
}

}  // namespace korvane
