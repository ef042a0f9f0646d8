#include "platform/files.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

namespace korvane::platform {

namespace {

std::string errno_text(std::string_view what, const std::filesystem::path& path, int err) {
    return fmt::format("{} {}: {}", what, path.string(), std::strerror(err));
}

}  // namespace

std::expected<void, std::string> write_new_file_synced(const std::filesystem::path& path,
                                                       std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return std::unexpected(errno_text("could not create", path, errno));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            return std::unexpected(errno_text("could not write", path, err));
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        return std::unexpected(errno_text("could not flush", path, err));
    }
    if (::close(fd) != 0) return std::unexpected(errno_text("could not close", path, errno));
    return {};
}

int current_process_id() { return static_cast<int>(::getpid()); }

std::filesystem::path program_path() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe;
}

std::filesystem::path program_folder() { return program_path().parent_path(); }

}  // namespace korvane::platform
