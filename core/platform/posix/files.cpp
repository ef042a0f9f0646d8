#include "platform/files.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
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

std::expected<std::string, PlainFileError> read_plain_file(const std::filesystem::path& path,
                                                           std::size_t max_bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        return std::unexpected(PlainFileError{err == ENOENT ? PlainFileFault::Missing : PlainFileFault::Unreadable,
                                              std::strerror(err)});
    }
    auto fail = [fd](PlainFileFault fault, std::string detail = {}) {
        ::close(fd);
        return std::unexpected(PlainFileError{fault, std::move(detail)});
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail(PlainFileFault::Unreadable, std::strerror(errno));
    if (S_ISDIR(info.st_mode)) return fail(PlainFileFault::Folder);
    if (!S_ISREG(info.st_mode)) return fail(PlainFileFault::NotPlain);
    if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > max_bytes) return fail(PlainFileFault::TooLarge);

    std::string out(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    char spare[4096];
    // Read to the end even past the size seen: the file may grow while it is read.
    for (;;) {
        const bool into_out = done < out.size();
        char* at = into_out ? out.data() + done : spare;
        const std::size_t room = into_out ? out.size() - done : sizeof spare;
        const ssize_t n = ::read(fd, at, room);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(PlainFileFault::Unreadable, std::strerror(errno));
        }
        if (n == 0) break;
        const auto got = static_cast<std::size_t>(n);
        if (!into_out) {
            if (done + got > max_bytes) return fail(PlainFileFault::TooLarge);
            out.append(spare, got);
        }
        done += got;
    }
    ::close(fd);
    out.resize(done);
    return out;
}

std::optional<std::int64_t> file_modified_seconds(const std::filesystem::path& path) {
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(path, ec);
    if (ec) return std::nullopt;
    return std::chrono::floor<std::chrono::seconds>(std::chrono::file_clock::to_sys(written)).time_since_epoch().count();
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
