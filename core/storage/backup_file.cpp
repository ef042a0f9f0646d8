#include "storage/backup_file.h"

#include <system_error>

namespace korvane {

std::expected<std::filesystem::path, std::string> keep_as_backup(const std::filesystem::path& file) {
    std::filesystem::path backup = file;
    backup += ".bak";
    std::error_code ec;
    std::filesystem::rename(file, backup, ec);
    if (ec) return std::unexpected(ec.message());
    return backup;
}

}  // namespace korvane
