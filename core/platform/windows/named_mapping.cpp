#include "platform/named_mapping.h"

#include <windows.h>

#include <cstdint>
#include <utility>

#include <fmt/format.h>

#include "platform/shared_folder.h"
#include "platform/windows/section_name.h"
#include "platform/windows/wide_text.h"

namespace korvane::platform {

NamedMapping::NamedMapping(NamedMapping&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      section_(std::exchange(other.section_, nullptr)) {}

NamedMapping& NamedMapping::operator=(NamedMapping&& other) noexcept {
    if (this != &other) {
        close();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        section_ = std::exchange(other.section_, nullptr);
    }
    return *this;
}

NamedMapping::~NamedMapping() { close(); }

// A section never shrinks under its views.
bool NamedMapping::is_whole() const { return data_ != nullptr; }

void NamedMapping::close() {
    if (data_ != nullptr) UnmapViewOfFile(data_);
    if (section_ != nullptr) CloseHandle(section_);
    data_ = nullptr;
    size_ = 0;
    section_ = nullptr;
}

std::expected<NamedMapping, std::string> create_named_mapping(const std::filesystem::path&,
                                                              std::string_view name,
                                                              std::size_t size) {
    if (!is_valid_mapping_name(name)) {
        return std::unexpected(fmt::format("\"{}\" is not a shared-memory name", name));
    }
    if (size == 0) {
        return std::unexpected(fmt::format("{} needs a size", name));
    }
    const std::wstring section_name = windows::section_name(name);
    const auto wide_size = static_cast<std::uint64_t>(size);
    // A new section of the paging file starts zeroed; an existing one keeps its size and bytes.
    HANDLE section = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE,
                                        static_cast<DWORD>(wide_size >> 32), static_cast<DWORD>(wide_size),
                                        section_name.c_str());
    if (section == nullptr) {
        return std::unexpected(fmt::format("{} cannot be created: {}", name, windows::last_error_text()));
    }
    void* data = MapViewOfFile(section, FILE_MAP_WRITE | FILE_MAP_READ, 0, 0, size);
    if (data == nullptr) {
        const std::string why = windows::last_error_text();
        CloseHandle(section);
        return std::unexpected(fmt::format("{} cannot be mapped: {}", name, why));
    }
    NamedMapping mapping;
    mapping.data_ = static_cast<std::byte*>(data);
    mapping.size_ = size;
    mapping.section_ = section;
    return mapping;
}

std::expected<NamedMapping, std::string> create_named_mapping(std::string_view name,
                                                              std::size_t size) {
    return create_named_mapping(shared_memory_folder(), name, size);
}

}  // namespace korvane::platform
