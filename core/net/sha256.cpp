#include "net/sha256.h"

#include "base/text.h"
#include "net/http_exchange.h"

namespace korvane {

std::string sha256_hex(std::string_view bytes) {
    const auto digest = net_system::sha256_digest(bytes);
    if (!digest) return {};
    static constexpr char k_hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(digest->size() * 2);
    for (unsigned char byte : *digest) {
        out += k_hex[byte >> 4];
        out += k_hex[byte & 0x0F];
    }
    return out;
}

bool checksum_matches(std::string_view expected, std::string_view digest) {
    const std::string_view e = trim_ascii_space(expected);
    if (e.size() != digest.size()) return false;
    for (std::size_t i = 0; i < e.size(); ++i) {
        if (ascii_lower(e[i]) != ascii_lower(digest[i])) return false;
    }
    return true;
}

}  // namespace korvane
