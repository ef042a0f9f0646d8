#pragma once

// Lays values into page bytes at the offsets the games document, independently of
// the reader's own tables, so a wrong offset on either side shows up.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::testing {

class PageWriter {
public:
    explicit PageWriter(std::size_t size) : bytes_(size, std::byte{0}) {}

    PageWriter& i32(std::size_t at, std::int32_t v) { return put(at, &v, 4); }
    PageWriter& f32(std::size_t at, float v) { return put(at, &v, 4); }
    PageWriter& f32s(std::size_t at, std::initializer_list<float> vs) {
        for (float v : vs) {
            f32(at, v);
            at += 4;
        }
        return *this;
    }
    // UTF-16 text in an array of `units` 2-byte units, NUL-terminated when it fits.
    PageWriter& wide(std::size_t at, std::size_t units, std::u16string_view text) {
        for (std::size_t i = 0; i < units; ++i) {
            const char16_t u = i < text.size() ? text[i] : u'\0';
            put(at + i * 2, &u, 2);
        }
        return *this;
    }

    const std::vector<std::byte>& bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }

    void save(const std::filesystem::path& path) const {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
    }

private:
    // A short page simply loses the fields past its end.
    PageWriter& put(std::size_t at, const void* v, std::size_t n) {
        if (at + n > bytes_.size()) return *this;
        std::memcpy(bytes_.data() + at, v, n);
        return *this;
    }
    std::vector<std::byte> bytes_;
};

// The three pages of one moment of a race in Assetto Corsa; `step` moves the
// counters and a few values so a follower can tell readings apart.
PageWriter ac_physics_page(int step, std::size_t size = 580);
PageWriter ac_graphics_page(int step, std::size_t size = 296);
PageWriter ac_static_page(std::u16string_view version = u"1.7", std::size_t size = 684);

PageWriter acc_physics_page(std::size_t size = 800);
PageWriter acc_graphics_page(std::size_t size = 1588);
PageWriter acc_static_page(std::u16string_view version = u"1.9", std::size_t size = 820);

}  // namespace korvane::testing
