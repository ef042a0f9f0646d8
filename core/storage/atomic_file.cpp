#include "storage/atomic_file.h"

#include <mutex>
#include <system_error>

#include <fmt/format.h>

#include "platform/files.h"

namespace korvane {

namespace {

// Every thread of the process would pick the same temporary name, so writes take turns.
std::mutex& writer_mutex() {
    static std::mutex m;
    return m;
}

std::string error_text(std::string_view what, const std::filesystem::path& path,
                       const std::error_code& ec) {
    return fmt::format("{} {}: {}", what, path.string(), ec.message());
}

}  // namespace

std::expected<void, std::string> write_file_atomically(const std::filesystem::path& target,
                                                       std::string_view bytes) {
    namespace fs = std::filesystem;
    if (!target.has_filename()) return std::unexpected(fmt::format("{}: not a file name", target.string()));
    std::lock_guard lock(writer_mutex());

    const fs::path folder = target.parent_path();
    std::error_code ec;
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) return std::unexpected(error_text("could not create the folder", folder, ec));
    }

    const fs::path temp = folder / fmt::format(".{}.{}.tmp", target.filename().string(),
                                               platform::current_process_id());
    fs::remove(temp, ec);  // a leftover of a killed run of the same pid
    if (auto written = platform::write_new_file_synced(temp, bytes); !written) {
        fs::remove(temp, ec);
        return std::unexpected(written.error());
    }
    fs::rename(temp, target, ec);
    if (ec) {
        const std::string text = error_text("could not replace", target, ec);
        fs::remove(temp, ec);
        return std::unexpected(text);
    }
    return {};
}

std::expected<std::string, std::string> read_file_bounded(const std::filesystem::path& path,
                                                          std::size_t max_bytes) {
    auto bytes = platform::read_plain_file(path, max_bytes);
    if (bytes) return std::move(*bytes);
    switch (bytes.error().fault) {
        case platform::PlainFileFault::Folder:
            return std::unexpected(fmt::format("could not read {}: it is a folder", path.string()));
        case platform::PlainFileFault::NotPlain:
            return std::unexpected(fmt::format("could not read {}: not a plain file", path.string()));
        case platform::PlainFileFault::TooLarge:
            return std::unexpected(fmt::format("{} is larger than {} bytes", path.string(), max_bytes));
        case platform::PlainFileFault::Missing:
        case platform::PlainFileFault::Unreadable:
            break;
    }
    return std::unexpected(fmt::format("could not read {}: {}", path.string(), bytes.error().detail));
}

}  // namespace korvane
