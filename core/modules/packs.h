#pragma once

// Fetching a module's formula-channel pack, checked against the checksum the module list
// holds, and the status line each module's download leaves for the MODULES screen.

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "modules/module_records.h"
#include "net/site.h"

namespace korvane {

// The ids, in module-list order, of every enabled module carried as Fetched.
std::vector<std::string> pending_packs(std::span<const Module> list, const Installed& installed);

// The checksum the list publishes for the id; none when there is no entry, it is carried in
// the program or its checksum is empty (the pack is then stored unchecked).
std::optional<std::string> expected_pack_checksum(std::span<const Module> list, std::string_view id);

// Fetch, check the checksum, read, check the id, store as packs/<id>.json.
std::expected<Pack, std::string> fetch_and_store_pack(std::span<const Module> list, const std::string& id,
                                                      const NetOptions& options);

void pack_thread_body(std::span<const Module> list, const std::vector<std::string>& ids, const NetOptions& options);

// One detached pass over the pending packs of the record; nothing starts when none is pending.
void start_module_downloads(const Installed& installed);

// A module's own download: its status is cleared or set to the failure, then the module
// counter moves either way.
void module_download_body(std::span<const Module> list, const std::string& id, const NetOptions& options);
void start_module_download(const std::string& id);

// The module statuses: none (nothing to report), an entry without text (fetching) or the
// text of the last failed download.
enum class StatusChange { Clear, Fetching };
void set_module_status(std::string_view id, StatusChange change);
void set_module_status(std::string_view id, std::string text);
std::optional<std::optional<std::string>> module_status_text(std::string_view id);

}  // namespace korvane
