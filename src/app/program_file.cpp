#include "app/program_file.h"

#include <system_error>

namespace korvane {

std::optional<std::filesystem::path> program_file() {
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || path.empty()) {
        return std::nullopt;
    }
    return path;
}

}  // namespace korvane
