#include "modules/self_update.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "base/version.h"
#include "modules/record_reader.h"
#include "platform/workers.h"
#include "net/requests.h"
#include "net/sha256.h"
#include "platform/files.h"
#include "platform/program_file.h"

namespace korvane {

std::atomic<bool> update_fetching{false};

namespace {

using records::Fields;
using records::Json;

std::optional<Download> download_from(const Json* value) {
    if (value == nullptr || value->is_null()) return std::nullopt;
    const Fields f(*value, {"url", "sha256", "size"});
    Download d;
    d.url = records::as_text(f.required(0), "url");
    d.sha256 = records::as_text(f.required(1), "sha256");
    if (const Json* s = f.optional(2)) d.size = records::as_u64(*s, "size");
    return d;
}

Manifest manifest_from(const Json& value) {
    const Fields f(value, {"version", "notes", "linux", "windows"});
    Manifest m;
    m.version = records::as_text(f.required(0), "version");
    if (const Json* n = f.optional(1)) m.notes = records::as_text(*n, "notes");
    m.linux_build = download_from(f.optional(2));
    m.windows_build = download_from(f.optional(3));
    return m;
}

std::filesystem::path with_extension(std::filesystem::path p, const char* extension) {
    p.replace_extension(extension);
    return p;
}

std::expected<void, std::string> write_build(const std::filesystem::path& path, const std::string& bytes) {
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
    }
    if (!out) {
        const int e = errno;
        return std::unexpected(e != 0 ? std::string(std::strerror(e)) : std::string("the file could not be written"));
    }
    return {};
}

void store_fetch_outcome(UpdateFetchOutcome outcome) {
    UpdateFetchSlot& slot = update_fetch_slot();
    {
        std::lock_guard guard(slot.lock);
        slot.value = std::move(outcome);
    }
    update_fetching = false;
}

}  // namespace

std::expected<Manifest, std::string> read_manifest(std::string_view text) {
    return records::read_record<Manifest>(text, manifest_from);
}

const std::optional<Download>& platform_download(const Manifest& manifest) {
#ifdef _WIN32
    return manifest.windows_build;
#else
    return manifest.linux_build;
#endif
}

std::string_view platform_label() {
#ifdef _WIN32
    return "Windows";
#else
    return "Linux";
#endif
}

UpdateCheck update_check_outcome(const std::expected<std::string, std::string>& manifest_text) {
    UpdateCheck out;
    if (!manifest_text) {
        out.state = UpdateCheck::State::Failed;
        out.error = manifest_text.error();
        return out;
    }
    auto manifest = read_manifest(*manifest_text);
    if (!manifest) {
        out.state = UpdateCheck::State::Failed;
        out.error = "the update manifest is not readable: " + manifest.error();
        return out;
    }
    if (!platform_download(*manifest) || !(parse_version(k_program_version) < parse_version(manifest->version))) {
        out.state = UpdateCheck::State::NothingNewer;
        return out;
    }
    out.state = UpdateCheck::State::Newer;
    out.manifest = std::move(*manifest);
    return out;
}

UpdateCheckSlot& update_check_slot() {
    static UpdateCheckSlot slot;
    return slot;
}

UpdateFetchSlot& update_fetch_slot() {
    static UpdateFetchSlot slot;
    return slot;
}

void update_check_body(const NetOptions& options) {
    UpdateCheck outcome = update_check_outcome(fetch_update_manifest(options));
    UpdateCheckSlot& slot = update_check_slot();
    std::lock_guard guard(slot.lock);
    slot.value = std::move(outcome);
}

std::expected<std::string, std::string> install_update(const Download& download,
                                                       const std::filesystem::path& program,
                                                       const NetOptions& options, ProgramMove move) {
    if (program.empty()) return std::unexpected(std::string("cannot tell where this program is: the system did not say"));
    const auto bytes = download_update_body(download.url, download.size, options);
    if (!bytes) return std::unexpected(bytes.error());
    const std::string digest = sha256_hex(*bytes);
    if (!checksum_matches(download.sha256, digest)) {
        return std::unexpected(fmt::format("the download does not match its checksum — expected {}, got {}",
                                           download.sha256, digest));
    }

    const std::filesystem::path downloading = with_extension(program, "downloading");
    const std::filesystem::path previous = with_extension(program, "previous");
    if (auto written = write_build(downloading, *bytes); !written) {
        return std::unexpected(fmt::format("could not write {}: {}", downloading.string(), written.error()));
    }
    std::error_code ec;
    const bool program_there = std::filesystem::exists(program, ec);
    // The new build must stay runnable like the one it replaces.
    if (program_there) (void)platform::copy_permission_bits(program, downloading);
    const bool moved_aside = program_there && move(program, previous).has_value();
    if (auto placed = move(downloading, program); !placed) {
        if (moved_aside) (void)move(previous, program);
        return std::unexpected("could not put the new build in place: " + placed.error());
    }
    return fmt::format("done — restart to use it ({})", program.string());
}

void update_fetch_body(const Download& download, const NetOptions& options, std::filesystem::path program) {
    if (program.empty()) program = platform::program_path();
    auto outcome = install_update(download, program, options);
    store_fetch_outcome(outcome ? UpdateFetchOutcome{true, std::move(*outcome)}
                                : UpdateFetchOutcome{false, std::move(outcome.error())});
}

void start_update_check() {
    (void)start_detached("update-check", [options = current_net_options()] { update_check_body(options); });
}

void start_update_fetch(const Download& download) {
    update_fetching = true;
    const bool started = start_detached("update-fetch", [download, options = current_net_options()] {
        update_fetch_body(download, options);
    });
    if (!started) store_fetch_outcome({false, "could not start the download: no thread could be started"});
}

}  // namespace korvane
