#include "games/file_bytes.h"

#include <fmt/format.h>

#include "platform/files.h"

namespace korvane::games {

std::expected<std::string, std::string> read_capped_file(const std::filesystem::path& path,
                                                         std::size_t max_bytes) {
    auto bytes = platform::read_plain_file(path, max_bytes);
    if (bytes) return std::move(*bytes);
    switch (bytes.error().fault) {
        case platform::PlainFileFault::Missing:
        case platform::PlainFileFault::Folder:
        case platform::PlainFileFault::NotPlain:
            return std::unexpected(fmt::format("{}: no such file", path.string()));
        case platform::PlainFileFault::TooLarge:
            return std::unexpected(fmt::format("{}: more bytes than the {} this file may have", path.string(), max_bytes));
        case platform::PlainFileFault::Unreadable:
            break;
    }
    return std::unexpected(fmt::format("{}: cannot be read: {}", path.string(), bytes.error().detail));
}

}  // namespace korvane::games
