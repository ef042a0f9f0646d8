#include <openssl/evp.h>

#include <algorithm>

#include "net/http_exchange.h"

namespace korvane::net_system {

std::optional<std::array<unsigned char, 32>> sha256_digest(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 || length != 32) {
        return std::nullopt;
    }
    std::array<unsigned char, 32> out{};
    std::copy_n(digest.begin(), out.size(), out.begin());
    return out;
}

}  // namespace korvane::net_system
