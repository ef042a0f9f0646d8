#include "net/sha256.h"

#include <openssl/evp.h>

#include <array>

#include "base/text.h"

namespace korvane {

std::string sha256_hex(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) return {};
    static constexpr char k_hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out += k_hex[digest[i] >> 4];
        out += k_hex[digest[i] & 0x0F];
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
