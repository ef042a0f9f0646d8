#include "modules/packs.h"

#include <fmt/format.h>

#include <mutex>
#include <utility>

#include "modules/installed.h"
#include "modules/module_files.h"
#include "modules/module_list.h"
#include "platform/workers.h"
#include "net/requests.h"
#include "net/sha256.h"
#include "storage/replace_file.h"

namespace korvane {

namespace {

struct Statuses {
    std::mutex lock;
    std::vector<std::pair<std::string, std::optional<std::string>>> entries;
};

Statuses& statuses() {
    static Statuses s;
    return s;
}

void replace_status(std::string_view id, std::optional<std::optional<std::string>> entry) {
    Statuses& s = statuses();
    std::lock_guard guard(s.lock);
    std::erase_if(s.entries, [&](const auto& e) { return e.first == id; });
    if (entry) s.entries.emplace_back(std::string(id), std::move(*entry));
}

}  // namespace

std::vector<std::string> pending_packs(std::span<const Module> list, const Installed& installed) {
    std::vector<std::string> out;
    for (const Module& m : list) {
        if (is_fetched(m) && module_enabled(installed, m.id)) out.push_back(m.id);
    }
    return out;
}

std::optional<std::string> expected_pack_checksum(std::span<const Module> list, std::string_view id) {
    const Module* m = find_module(list, id);
    if (m == nullptr) return std::nullopt;
    const auto* fetched = std::get_if<Fetched>(&m->carried);
    if (fetched == nullptr || fetched->sha256.empty()) return std::nullopt;
    return fetched->sha256;
}

std::expected<Pack, std::string> fetch_and_store_pack(std::span<const Module> list, const std::string& id,
                                                      const NetOptions& options) {
    const std::optional<std::string> expected = expected_pack_checksum(list, id);
    const auto text = fetch_pack(id, options);
    if (!text) return std::unexpected(text.error());
    if (expected) {
        const std::string digest = sha256_hex(*text);
        if (!checksum_matches(*expected, digest)) {
            return std::unexpected(fmt::format(
                "`{}` did not match its checksum — the catalogue says {}, that file is {}. Keeping the copy already here.",
                id, *expected, digest));
        }
    }
    auto pack = read_pack(*text);
    if (!pack) return std::unexpected("that is not a pack: " + pack.error());
    if (pack->id != id) {
        return std::unexpected(fmt::format("asked for `{}` and was sent `{}` — refusing it", id, pack->id));
    }
    replace_file(pack_path(pack->id), pack_text(*pack));
    return std::move(*pack);
}

void pack_thread_body(std::span<const Module> list, const std::vector<std::string>& ids, const NetOptions& options) {
    for (const std::string& id : ids) (void)fetch_and_store_pack(list, id, options);
}

void start_module_downloads(const Installed& installed) {
    const std::span<const Module> list = init_module_list();
    std::vector<std::string> ids = pending_packs(list, installed);
    if (ids.empty()) return;
    start_detached_or_stop("pack", [list, ids = std::move(ids), options = current_net_options()] {
        pack_thread_body(list, ids, options);
    });
}

void module_download_body(std::span<const Module> list, const std::string& id, const NetOptions& options) {
    auto pack = fetch_and_store_pack(list, id, options);
    if (pack) {
        set_module_status(id, StatusChange::Clear);
    } else {
        set_module_status(id, std::move(pack.error()));
    }
    ++module_generation;
}

void start_module_download(const std::string& id) {
    start_detached_or_stop("module download", [list = init_module_list(), id, options = current_net_options()] {
        module_download_body(list, id, options);
    });
}

void set_module_status(std::string_view id, StatusChange change) {
    if (change == StatusChange::Clear) {
        replace_status(id, std::nullopt);
    } else {
        replace_status(id, std::optional<std::optional<std::string>>(std::in_place));
    }
}

void set_module_status(std::string_view id, std::string text) { replace_status(id, std::optional<std::optional<std::string>>(std::in_place, std::move(text))); }

std::optional<std::optional<std::string>> module_status_text(std::string_view id) {
    Statuses& s = statuses();
    std::lock_guard guard(s.lock);
    for (const auto& [key, text] : s.entries) {
        if (key == id) return text;
    }
    return std::nullopt;
}

}  // namespace korvane
