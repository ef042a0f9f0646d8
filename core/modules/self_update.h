#pragma once

// Once per run the program asks its site whether a newer build for this system exists; on
// request it downloads it, checks its SHA-256 against the manifest and puts it in place of
// the running program file P: the build is written to P.downloading as it arrives, P moves
// to P.previous (never removed; the next update replaces it) and the new build takes P's
// name. The new build runs from the next start. P is not touched before the checksum matched
// and the download proved a program for this system; P.downloading is removed when not.

#include <atomic>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "net/site.h"
#include "platform/program_file.h"

namespace korvane {

struct Download {
    std::string url;
    std::string sha256;
    std::uint64_t size = 0;  // 0: not given

    bool operator==(const Download&) const = default;
};

struct Manifest {
    std::string version;
    std::string notes;
    std::optional<Download> linux_build;    // the JSON key "linux"
    std::optional<Download> windows_build;  // the JSON key "windows"

    bool operator==(const Manifest&) const = default;
};

std::expected<Manifest, std::string> read_manifest(std::string_view text);

// No build of this program is smaller; a page or an error text passed off as one is.
inline constexpr std::uint64_t k_min_build_bytes = 1u << 20;

// Whether a download (its first bytes and its size) is a program for this system: at least
// k_min_build_bytes, an ELF (Linux) or PE (Windows) executable for this machine. A correct
// checksum only says the site meant these bytes, not that they are a program.
std::expected<void, std::string> check_platform_build(std::string_view head, std::uint64_t size);

// The entry for the system this program was built for, and its label.
const std::optional<Download>& platform_download(const Manifest& manifest);
std::string_view platform_label();

struct UpdateCheck {
    enum class State { Pending, Failed, NothingNewer, Newer };
    State state = State::Pending;
    std::string error;                // Failed
    std::optional<Manifest> manifest; // Newer
};

// What the manifest text (or the failed request) means for this program.
UpdateCheck update_check_outcome(const std::expected<std::string, std::string>& manifest_text);

struct UpdateCheckSlot {
    std::mutex lock;
    UpdateCheck value;
};
struct UpdateFetchOutcome {
    bool done = false;  // false: failed
    std::string text;
};
struct UpdateFetchSlot {
    std::mutex lock;
    std::optional<UpdateFetchOutcome> value;
};

UpdateCheckSlot& update_check_slot();
UpdateFetchSlot& update_fetch_slot();
extern std::atomic<bool> update_fetching;

// Fetches the manifest and leaves the outcome in the check slot.
void update_check_body(const NetOptions& options);

// Downloads, checks and installs the build over the given program file: the success text
// "done — restart to use it (P)" or one line of error text. `move` is the rename of the
// platform layer; tests hand in one that fails.
using ProgramMove = std::expected<void, std::string> (*)(const std::filesystem::path&, const std::filesystem::path&);
std::expected<std::string, std::string> install_update(const Download& download,
                                                       const std::filesystem::path& program,
                                                       const NetOptions& options,
                                                       ProgramMove move = platform::move_program_file);

// install_update over the running program, stored in the fetch slot, then the flag cleared.
void update_fetch_body(const Download& download, const NetOptions& options,
                       std::filesystem::path program = {});

// The launcher's two threads, "update-check" and "update-fetch". A fetch that cannot start
// shows "could not start the download: …" and clears the flag.
void start_update_check();
void start_update_fetch(const Download& download);

}  // namespace korvane
