#pragma once

// A read-only view of a page that another process publishes under a name
// (the simulator's "acpmf_physics" and friends).

#include <cstddef>
#include <expected>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace korvane::platform {

class NamedPage {
public:
    NamedPage() = default;
    NamedPage(const NamedPage&) = delete;
    NamedPage& operator=(const NamedPage&) = delete;
    NamedPage(NamedPage&& other) noexcept;
    NamedPage& operator=(NamedPage&& other) noexcept;
    ~NamedPage();

    // The whole mapping as it was sized when opened; it may be larger than the
    // record a reader expects (bridges round pages up).
    std::span<const std::byte> bytes() const { return {data_, size_}; }
    std::size_t size() const { return size_; }
    bool is_open() const { return data_ != nullptr; }

    // Whether the name still leads to the file that was mapped. A publisher that
    // starts again may remove the name and create a new file; this view then shows
    // the old, abandoned bytes.
    bool is_current() const;

    // Whether the file still holds every mapped byte: one look at the open file. A publisher
    // that cuts its file short leaves the tail of this view without backing, and touching it
    // would kill the process.
    bool is_whole() const;

private:
    friend std::expected<NamedPage, std::string> open_named_page(const std::filesystem::path&,
                                                                  std::string_view);
    void release();

    const std::byte* data_ = nullptr;
    std::size_t size_ = 0;
#ifdef _WIN32
    void* section_ = nullptr;
#else
    int fd_ = -1;  // kept open so the file's size can be asked without its name
    std::filesystem::path path_;
    unsigned long long device_ = 0;
    unsigned long long inode_ = 0;
#endif
};

// Maps folder/name read-only. Fails with one line of text when the name is not
// a plain file name, the page does not exist, is empty, or is anything but a plain file
// (a pipe, device or link there is refused without waiting on it).
// On Windows the page is the section Local\<name> and the folder is ignored; a section
// neither shrinks nor changes under its name while it is held, so an open view stays
// current and whole.
std::expected<NamedPage, std::string> open_named_page(const std::filesystem::path& folder,
                                                      std::string_view name);

// The same in shared_memory_folder().
std::expected<NamedPage, std::string> open_named_page(std::string_view name);

}  // namespace korvane::platform
