#include "platform/named_page.h"

#include <windows.h>

#include <utility>

#include <fmt/format.h>

#include "platform/shared_folder.h"
#include "platform/windows/section_name.h"
#include "platform/windows/wide_text.h"

namespace korvane::platform {

NamedPage::NamedPage(NamedPage&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      section_(std::exchange(other.section_, nullptr)) {}

NamedPage& NamedPage::operator=(NamedPage&& other) noexcept {
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        section_ = std::exchange(other.section_, nullptr);
    }
    return *this;
}

NamedPage::~NamedPage() { release(); }

void NamedPage::release() {
    if (data_ != nullptr) UnmapViewOfFile(data_);
    if (section_ != nullptr) CloseHandle(section_);
    data_ = nullptr;
    size_ = 0;
    section_ = nullptr;
}

// While this view holds the section, the name cannot pass to another one, nor can the
// section shrink.
bool NamedPage::is_whole() const { return data_ != nullptr; }
bool NamedPage::is_current() const { return data_ != nullptr; }

std::expected<NamedPage, std::string> open_named_page(const std::filesystem::path&, std::string_view name) {
    if (!is_valid_mapping_name(name)) {
        return std::unexpected(fmt::format("\"{}\" is not a shared-memory name", name));
    }
    const std::wstring section_name = windows::section_name(name);
    HANDLE section = OpenFileMappingW(FILE_MAP_READ, FALSE, section_name.c_str());
    if (section == nullptr) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND) return std::unexpected(fmt::format("{} is not published", name));
        return std::unexpected(fmt::format("{} cannot be opened: {}", name, windows::error_text(code)));
    }
    const void* data = MapViewOfFile(section, FILE_MAP_READ, 0, 0, 0);
    if (data == nullptr) {
        const std::string why = windows::last_error_text();
        CloseHandle(section);
        return std::unexpected(fmt::format("{} cannot be mapped: {}", name, why));
    }
    // The view spans the whole section, rounded up to pages.
    MEMORY_BASIC_INFORMATION region{};
    if (VirtualQuery(data, &region, sizeof region) == 0 || region.RegionSize == 0) {
        UnmapViewOfFile(data);
        CloseHandle(section);
        return std::unexpected(fmt::format("{} is empty", name));
    }
    NamedPage page;
    page.data_ = static_cast<const std::byte*>(data);
    page.size_ = region.RegionSize;
    page.section_ = section;
    return page;
}

std::expected<NamedPage, std::string> open_named_page(std::string_view name) {
    return open_named_page(shared_memory_folder(), name);
}

}  // namespace korvane::platform
