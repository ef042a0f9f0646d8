#pragma once

// The program's four kinds of request, each one line of plain text on failure:
//   "could not build an HTTP client: …", "could not reach <host>: …" (the site's documents)
//   or "could not reach the download: …" (a build), "the site answered 404 Not Found" or
//   "the download answered …", "could not read the answer: …" or "the download stopped
//   part way: …".
// Each runs on a request thread of its own that the calling worker waits for; none may be
// called on the window thread.

#include <cstdint>
#include <expected>
#include <functional>
#include <string>
#include <string_view>

#include "net/site.h"

namespace korvane {

using FetchResult = std::expected<std::string, std::string>;

inline constexpr std::size_t k_text_body_limit = 4u << 20;
inline constexpr std::uint64_t k_build_body_limit = 256ull << 20;

// <site>/download/velkor.json, 20 s.
FetchResult fetch_update_manifest(const NetOptions& options);
// A build at its address, raw bytes, 20 s; at most `size` bytes when the manifest gives one.
// With a sink the bytes go there as they arrive and the result is empty (see HttpRequest).
using BodySink = std::function<std::expected<void, std::string>(std::string_view)>;
FetchResult download_update_body(const std::string& url, std::uint64_t size, const NetOptions& options,
                                 BodySink sink = {});
// <site>/modules/catalogue.json, 10 s.
FetchResult fetch_catalogue(const NetOptions& options);
// <site>/modules/packs/<id>.json, 10 s; the id is one percent-encoded path segment.
FetchResult fetch_pack(std::string_view id, const NetOptions& options);

// Runs the work on a thread of its own and waits for it.
FetchResult on_request_thread(const std::function<FetchResult()>& work);

}  // namespace korvane
