#include "platform/named_mapping.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "platform/shared_folder.h"

namespace korvane::platform {

NamedMapping::NamedMapping(NamedMapping&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      fd_(std::exchange(other.fd_, -1)) {}

NamedMapping& NamedMapping::operator=(NamedMapping&& other) noexcept {
    if (this != &other) {
        close();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

NamedMapping::~NamedMapping() { close(); }

bool NamedMapping::is_whole() const {
    if (data_ == nullptr || fd_ < 0) return false;
    struct stat info {};
    return ::fstat(fd_, &info) == 0 && info.st_size >= 0 && static_cast<std::size_t>(info.st_size) >= size_;
}

void NamedMapping::close() {
    if (data_ != nullptr) ::munmap(data_, size_);
    if (fd_ >= 0) ::close(fd_);
    data_ = nullptr;
    size_ = 0;
    fd_ = -1;
}

std::expected<NamedMapping, std::string> create_named_mapping(const std::filesystem::path& folder,
                                                              std::string_view name,
                                                              std::size_t size) {
    if (!is_valid_mapping_name(name)) {
        return std::unexpected(fmt::format("\"{}\" is not a shared-memory name", name));
    }
    if (size == 0) {
        return std::unexpected(fmt::format("{} needs a size", name));
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        return std::unexpected(fmt::format("{} cannot be created: {}", folder.string(), ec.message()));
    }
    const std::filesystem::path path = folder / std::string(name);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY, 0600);
    if (fd < 0) {
        if (errno == ELOOP) return std::unexpected(fmt::format("{} is not a shared page", name));
        return std::unexpected(fmt::format("{} cannot be created: {}", name, std::strerror(errno)));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::unexpected(fmt::format("{} is not a shared page", name));
    }
    if (static_cast<std::size_t>(info.st_size) < size &&
        ::ftruncate(fd, static_cast<off_t>(size)) != 0) {
        const int err = errno;
        ::close(fd);
        return std::unexpected(fmt::format("{} cannot be sized: {}", name, std::strerror(err)));
    }
    void* data = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (data == MAP_FAILED) {
        const int err = errno;
        ::close(fd);
        return std::unexpected(fmt::format("{} cannot be mapped: {}", name, std::strerror(err)));
    }
    NamedMapping mapping;
    mapping.data_ = static_cast<std::byte*>(data);
    mapping.size_ = size;
    mapping.fd_ = fd;
    return mapping;
}

std::expected<NamedMapping, std::string> create_named_mapping(std::string_view name,
                                                              std::size_t size) {
    return create_named_mapping(shared_memory_folder(), name, size);
}

}  // namespace korvane::platform
