#pragma once

// A writable mapping that this program publishes under a name for another
// process to read (the in-game panel's frame). A new mapping starts zeroed;
// an existing one of the right size keeps its bytes.

#include <cstddef>
#include <expected>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace korvane::platform {

class NamedMapping {
public:
    NamedMapping() = default;
    NamedMapping(const NamedMapping&) = delete;
    NamedMapping& operator=(const NamedMapping&) = delete;
    NamedMapping(NamedMapping&& other) noexcept;
    NamedMapping& operator=(NamedMapping&& other) noexcept;
    ~NamedMapping();

    std::span<std::byte> bytes() { return {data_, size_}; }
    std::span<const std::byte> bytes() const { return {data_, size_}; }
    std::size_t size() const { return size_; }
    bool is_open() const { return data_ != nullptr; }

    // Whether the file still holds every mapped byte: one look at the open file. Another
    // process may cut the file short, and writing past its end would kill this one.
    bool is_whole() const;

    // Unmaps; the named file stays for readers that still hold it.
    void close();

private:
    friend std::expected<NamedMapping, std::string> create_named_mapping(
        const std::filesystem::path&, std::string_view, std::size_t);
    std::byte* data_ = nullptr;
    std::size_t size_ = 0;
#ifdef _WIN32
    void* section_ = nullptr;  // the mapping object, held so the name lives while mapped
#else
    int fd_ = -1;  // kept open so the file's size can be asked without its name
#endif
};

// Creates (or opens) folder/name, grows it to at least `size` bytes (never
// shrinks it: another process may have it mapped) and maps its first `size`
// bytes shared for writing. The folder is created when missing. Anything but a
// plain file under the name (a pipe, device or link) is refused without waiting.
// On Windows the name is a section of the session (Local\<name>) and the folder is
// ignored; a section, once made, keeps its size.
std::expected<NamedMapping, std::string> create_named_mapping(const std::filesystem::path& folder,
                                                              std::string_view name,
                                                              std::size_t size);

// The same in shared_memory_folder().
std::expected<NamedMapping, std::string> create_named_mapping(std::string_view name,
                                                              std::size_t size);

}  // namespace korvane::platform
