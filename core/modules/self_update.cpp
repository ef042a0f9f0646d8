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

// Enough of the start of a build for its header, PE's included wherever it begins.
constexpr std::size_t k_head_bytes = 4096;

std::uint32_t little_endian(std::string_view bytes, std::size_t at, std::size_t width) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return value;
}

#if defined(__aarch64__) || defined(_M_ARM64)
constexpr std::string_view k_machine_name = "ARM64";
[[maybe_unused]] constexpr std::uint32_t k_elf_machine = 183;
[[maybe_unused]] constexpr std::uint32_t k_pe_machine = 0xAA64;
#else
constexpr std::string_view k_machine_name = "x86-64";
[[maybe_unused]] constexpr std::uint32_t k_elf_machine = 62;
[[maybe_unused]] constexpr std::uint32_t k_pe_machine = 0x8664;
#endif

#ifndef _WIN32
// A 64-bit little-endian ELF executable (or position-independent one) for this machine.
bool is_elf_build(std::string_view head) {
    if (head.size() < 20 || !head.starts_with("\x7f" "ELF") || head[4] != 2 || head[5] != 1) return false;
    const std::uint32_t type = little_endian(head, 16, 2);
    return (type == 2 || type == 3) && little_endian(head, 18, 2) == k_elf_machine;
}

#else
// A PE executable image, not a library, for this machine.
bool is_pe_build(std::string_view head) {
    if (head.size() < 0x40 || !head.starts_with("MZ")) return false;
    const std::uint32_t pe = little_endian(head, 0x3C, 4);
    if (pe > head.size() - 24 || head.substr(pe, 4) != std::string_view("PE\0\0", 4)) return false;
    const std::uint32_t characteristics = little_endian(head, pe + 22, 2);
    return little_endian(head, pe + 4, 2) == k_pe_machine && (characteristics & 0x0002) != 0 &&
           (characteristics & 0x2000) == 0;
}
#endif

std::expected<std::ofstream, std::string> open_build_file(const std::filesystem::path& path) {
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        const int e = errno;
        return std::unexpected(fmt::format("could not write {}: {}", path.string(),
                                           e != 0 ? std::string(std::strerror(e)) : "the file could not be written"));
    }
    return out;
}

struct Downloaded {
    std::string digest;
    std::string head;  // the first k_head_bytes
    std::uint64_t size = 0;
};
struct DownloadFailure {
    std::string text;
    bool opened = false;  // whether the file was made, and so is to be removed
};

// The body goes to the file as it arrives, hashed on the way: a large build is never held
// whole, and the program file itself is not touched here.
std::expected<Downloaded, DownloadFailure> download_build(const Download& download, const std::filesystem::path& file,
                                                          const NetOptions& options) {
    auto out = open_build_file(file);
    if (!out) return std::unexpected(DownloadFailure{out.error(), false});
    Sha256Stream hash;
    Downloaded got;
    const auto keep = [&](std::string_view bytes) -> std::expected<void, std::string> {
        hash.add(bytes);
        if (got.head.size() < k_head_bytes) got.head.append(bytes.substr(0, k_head_bytes - got.head.size()));
        got.size += bytes.size();
        errno = 0;
        out->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!*out) return std::unexpected(fmt::format("could not write {}: {}", file.string(), std::strerror(errno)));
        return {};
    };
    const auto fetched = download_update_body(download.url, download.size, options, keep);
    out->close();
    if (!fetched) return std::unexpected(DownloadFailure{fetched.error(), true});
    if (!*out) {
        return std::unexpected(
            DownloadFailure{fmt::format("could not write {}: the file could not be written", file.string()), true});
    }
    got.digest = hash.hex();
    return got;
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

std::expected<void, std::string> check_platform_build(std::string_view head, std::uint64_t size) {
    if (size < k_min_build_bytes) {
        return std::unexpected(fmt::format("the download is not a program: {} bytes is too small to be one", size));
    }
#ifdef _WIN32
    const bool fits = is_pe_build(head);
#else
    const bool fits = is_elf_build(head);
#endif
    if (!fits) {
        return std::unexpected(fmt::format("the download is not a {} {} program", platform_label(), k_machine_name));
    }
    return {};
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
    const std::filesystem::path downloading = with_extension(program, "downloading");
    const std::filesystem::path previous = with_extension(program, "previous");

    auto build = download_build(download, downloading, options);
    const auto refuse = [&](std::string text) -> std::expected<std::string, std::string> {
        std::error_code ignored;
        std::filesystem::remove(downloading, ignored);
        return std::unexpected(std::move(text));
    };
    if (!build) return build.error().opened ? refuse(build.error().text) : std::unexpected(build.error().text);
    if (!checksum_matches(download.sha256, build->digest)) {
        return refuse(fmt::format("the download does not match its checksum — expected {}, got {}", download.sha256,
                                  build->digest));
    }
    if (auto program_like = check_platform_build(build->head, build->size); !program_like) {
        return refuse(program_like.error());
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
