#include "platform/program_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace korvane::platform {

std::expected<void, std::string> move_program_file(const std::filesystem::path& from,
                                                   const std::filesystem::path& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return std::unexpected(std::string(std::strerror(errno)));
    return {};
}

std::expected<void, std::string> copy_permission_bits(const std::filesystem::path& from,
                                                      const std::filesystem::path& to) {
    struct stat info {};
    if (::stat(from.c_str(), &info) != 0) return std::unexpected(std::string(std::strerror(errno)));
    if (::chmod(to.c_str(), info.st_mode & 07777) != 0) return std::unexpected(std::string(std::strerror(errno)));
    return {};
}

}  // namespace korvane::platform
