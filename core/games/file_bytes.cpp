#include "games/file_bytes.h"

#include <fstream>
#include <system_error>

#include <fmt/format.h>

namespace korvane::games {

std::expected<std::string, std::string> read_capped_file(const std::filesystem::path& path,
                                                         std::size_t max_bytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        return std::unexpected(fmt::format("{}: no such file", path.string()));
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        return std::unexpected(fmt::format("{}: {}", path.string(), ec.message()));
    }
    if (size > max_bytes) {
        return std::unexpected(fmt::format("{}: {} bytes is more than the {} this file may have",
                                           path.string(), size, max_bytes));
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::unexpected(fmt::format("{}: cannot be opened", path.string()));
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

}  // namespace korvane::games
