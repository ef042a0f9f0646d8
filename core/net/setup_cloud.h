#pragma once

// The setup cloud: a read-only set of JSON files under one base address, a
// manifest of the cars it has setups for and one file of setups per car. Each
// fetch blocks its (background) thread for at most the two time-outs.
// Errors are one line: "Client build error: …", "Network error: …",
// "HTTP status …" or "JSON parse error: …".

#include <atomic>
#include <chrono>
#include <cstdint>
#include <expected>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "games/car_setup.h"
#include "telemetry/record_fields.h"

namespace korvane {

struct ManifestItem {
    std::string id;       // the car's id and the name of its file
    std::uint64_t count = 0;
    std::vector<std::string> authors;

    bool operator==(const ManifestItem&) const = default;
};

template <>
struct RecordFields<ManifestItem> {
    static constexpr bool is_record = true;
    static constexpr std::string_view required_members[] = {"id", "count", "authors"};
    template <class M, class V>
    static void visit(M& m, V&& v) {
        v("id", m.id);
        v("count", m.count);
        v("authors", m.authors);
    }
};

inline constexpr std::size_t k_setup_cloud_max_bytes = 10u << 20;

struct SetupCloudRequest {
    std::string base;  // see usable_setup_cloud_base
    std::chrono::milliseconds answer_timeout{5000};
    std::chrono::milliseconds body_timeout{5000};
    const std::atomic<bool>* cancel = nullptr;
};

// The configured base when it is https, or http to this machine (127.0.0.1,
// localhost, [::1]); otherwise the built-in base, with one line on `warnings`.
std::string usable_setup_cloud_base(std::string_view configured, std::ostream& warnings);

// The manifest as a JSON array of {"id", "count", "authors"}; one bad entry refuses it all.
std::expected<std::vector<ManifestItem>, std::string> setup_manifest_from_json(std::string_view text);

std::expected<std::vector<ManifestItem>, std::string> fetch_setup_manifest(const SetupCloudRequest& request);

// "<base>/<name>.json", the name as one escaped path segment. Every setup comes back
// marked as from the cloud, with `name` as its car id and "Server" for a missing author.
std::expected<std::vector<CarSetup>, std::string> fetch_car_setups(const SetupCloudRequest& request,
                                                                   std::string_view name);

}  // namespace korvane
