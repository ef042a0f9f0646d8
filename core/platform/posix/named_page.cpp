#include "platform/named_page.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fmt/format.h>

#include "platform/shared_folder.h"

namespace korvane::platform {

NamedPage::NamedPage(NamedPage&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      device_(other.device_),
      inode_(other.inode_) {}

NamedPage& NamedPage::operator=(NamedPage&& other) noexcept {
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        device_ = other.device_;
        inode_ = other.inode_;
    }
    return *this;
}

NamedPage::~NamedPage() { release(); }

void NamedPage::release() {
    if (data_ != nullptr) ::munmap(const_cast<std::byte*>(data_), size_);
    if (fd_ >= 0) ::close(fd_);
    data_ = nullptr;
    size_ = 0;
    fd_ = -1;
}

bool NamedPage::is_whole() const {
    if (data_ == nullptr || fd_ < 0) return false;
    struct stat info {};
    return ::fstat(fd_, &info) == 0 && info.st_size >= 0 && static_cast<std::size_t>(info.st_size) >= size_;
}

bool NamedPage::is_current() const {
    if (data_ == nullptr) return false;
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0) return false;
    return static_cast<unsigned long long>(info.st_dev) == device_ &&
           static_cast<unsigned long long>(info.st_ino) == inode_;
}

std::expected<NamedPage, std::string> open_named_page(const std::filesystem::path& folder,
                                                      std::string_view name) {
    if (!is_valid_mapping_name(name)) {
        return std::unexpected(fmt::format("\"{}\" is not a shared-memory name", name));
    }
    const std::filesystem::path path = folder / std::string(name);
    // Without waiting: a pipe under the page's name (any local user can make one) would
    // otherwise hold the open for good. Nor through a link: a page is a plain file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) {
            return std::unexpected(fmt::format("{} is not published", name));
        }
        if (errno == ELOOP) {
            return std::unexpected(fmt::format("{} is not a shared page", name));
        }
        return std::unexpected(fmt::format("{} cannot be opened: {}", name, std::strerror(errno)));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::unexpected(fmt::format("{} is not a shared page", name));
    }
    if (info.st_size <= 0) {
        ::close(fd);
        return std::unexpected(fmt::format("{} is empty", name));
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    void* data = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    if (data == MAP_FAILED) {
        const int err = errno;
        ::close(fd);
        return std::unexpected(fmt::format("{} cannot be mapped: {}", name, std::strerror(err)));
    }
    NamedPage page;
    page.data_ = static_cast<const std::byte*>(data);
    page.size_ = size;
    page.fd_ = fd;
    page.path_ = path;
    page.device_ = static_cast<unsigned long long>(info.st_dev);
    page.inode_ = static_cast<unsigned long long>(info.st_ino);
    return page;
}

std::expected<NamedPage, std::string> open_named_page(std::string_view name) {
    return open_named_page(shared_memory_folder(), name);
}

}  // namespace korvane::platform
