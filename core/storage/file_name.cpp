#include "storage/file_name.h"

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

}  // namespace korvane
