// SHA-256 by the system's cryptography (BCrypt).

#include <windows.h>
#include <bcrypt.h>

#include <algorithm>

#include "net/http_exchange.h"

namespace korvane::net_system {

std::optional<std::array<unsigned char, 32>> sha256_digest(std::string_view bytes) {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) {
        return std::nullopt;
    }
    std::optional<std::array<unsigned char, 32>> out;
    BCRYPT_HASH_HANDLE hash = nullptr;
    if (BCRYPT_SUCCESS(BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0))) {
        bool fed = true;
        // The call takes at most 4 GiB at once.
        constexpr std::size_t k_chunk = 1u << 30;
        for (std::size_t at = 0; fed && at < bytes.size(); at += k_chunk) {
            const std::size_t n = std::min(k_chunk, bytes.size() - at);
            auto* data = reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data() + at));
            fed = BCRYPT_SUCCESS(BCryptHashData(hash, data, static_cast<ULONG>(n), 0));
        }
        std::array<unsigned char, 32> digest{};
        if (fed && BCRYPT_SUCCESS(BCryptFinishHash(hash, digest.data(), static_cast<ULONG>(digest.size()), 0))) {
            out = digest;
        }
        BCryptDestroyHash(hash);
    }
    BCryptCloseAlgorithmProvider(algorithm, 0);
    return out;
}

}  // namespace korvane::net_system
