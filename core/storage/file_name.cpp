#include "storage/file_name.h"

#include <cstdint>

#include <fmt/format.h>

#include "base/text.h"

namespace korvane {

std::string sanitize_file_name(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        out.push_back('_');
        // One "_" per character: skip the continuation bytes of a UTF-8 sequence. A stray
        // continuation byte or a broken sequence counts as one character per byte.
        std::size_t extra = 0;
        if (c >= 0xC2 && c <= 0xDF) extra = 1;
        else if (c >= 0xE0 && c <= 0xEF) extra = 2;
        else if (c >= 0xF0 && c <= 0xF4) extra = 3;
        std::size_t k = 0;
        while (k < extra && i + 1 < text.size() &&
               (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            ++i;
            ++k;
        }
    }
    return out;
}

bool is_device_name(std::string_view stem) {
    static constexpr std::string_view names[] = {"CON", "PRN", "AUX", "NUL"};
    std::string upper(stem);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    for (std::string_view name : names) {
        if (upper == name) return true;
    }
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '1' &&
           upper[3] <= '9';
}

namespace {

// 32 bits of FNV-1a over the text: enough to keep apart names that met, not a checksum.
std::string short_digest(std::string_view text) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return fmt::format("{:08x}", static_cast<std::uint32_t>(h ^ (h >> 32)));
}

// The longest start of the text within max_bytes that ends on a character boundary.
std::size_t cut_point(std::string_view text, std::size_t max_bytes) {
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next = end + utf8_step(text, end).length;
        if (next > max_bytes) break;
        end = next;
    }
    return end;
}

}  // namespace

std::string finish_file_name(std::string name, std::string_view original, bool merged, std::size_t max_bytes,
                             std::string_view empty_name) {
    // Windows drops trailing dots and spaces itself; a name of dots only ends up empty here.
    while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
    if (name.empty()) {
        merged = merged || !original.empty();
        name = std::string(empty_name);
    }
    if (name.starts_with('.') || is_device_name(std::string_view(name).substr(0, name.find('.')))) {
        name.insert(0, "_");
    }
    constexpr std::size_t digest_bytes = 9;  // "-" and eight hex digits
    const bool cut = name.size() > max_bytes;
    if (!cut && !merged) return name;
    const std::size_t room = max_bytes > digest_bytes ? max_bytes - digest_bytes : 0;
    name.resize(cut_point(name, room));
    return name + "-" + short_digest(original);
}

}  // namespace korvane
