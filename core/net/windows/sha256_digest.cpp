// SHA-256 by the system's cryptography (BCrypt).

#include <windows.h>
#include <bcrypt.h>

#include <algorithm>

#include "net/http_exchange.h"

namespace korvane::net_system {

struct Sha256State::Handles {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    BCRYPT_HASH_HANDLE hash = nullptr;
};

Sha256State::Sha256State() : handles_(new Handles{}) {
    failed_ = !BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&handles_->algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0)) ||
              !BCRYPT_SUCCESS(BCryptCreateHash(handles_->algorithm, &handles_->hash, nullptr, 0, nullptr, 0, 0));
}

Sha256State::~Sha256State() {
    if (handles_->hash != nullptr) BCryptDestroyHash(handles_->hash);
    if (handles_->algorithm != nullptr) BCryptCloseAlgorithmProvider(handles_->algorithm, 0);
    delete handles_;
}

void Sha256State::add(std::string_view bytes) {
    // The call takes at most 4 GiB at once.
    constexpr std::size_t k_chunk = 1u << 30;
    for (std::size_t at = 0; !failed_ && at < bytes.size(); at += k_chunk) {
        const std::size_t n = std::min(k_chunk, bytes.size() - at);
        auto* data = reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data() + at));
        failed_ = !BCRYPT_SUCCESS(BCryptHashData(handles_->hash, data, static_cast<ULONG>(n), 0));
    }
}

std::optional<std::array<unsigned char, 32>> Sha256State::finish() {
    if (failed_) return std::nullopt;
    failed_ = true;  // a hash is finished once
    std::array<unsigned char, 32> digest{};
    if (!BCRYPT_SUCCESS(BCryptFinishHash(handles_->hash, digest.data(), static_cast<ULONG>(digest.size()), 0))) {
        return std::nullopt;
    }
    return digest;
}

std::optional<std::array<unsigned char, 32>> sha256_digest(std::string_view bytes) {
    Sha256State state;
    state.add(bytes);
    return state.finish();
}

}  // namespace korvane::net_system
