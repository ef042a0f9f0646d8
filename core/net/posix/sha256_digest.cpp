#include <openssl/evp.h>

#include <algorithm>

#include "net/http_exchange.h"

namespace korvane::net_system {

struct Sha256State::Handles {
    EVP_MD_CTX* context = nullptr;
};

Sha256State::Sha256State() : handles_(new Handles{EVP_MD_CTX_new()}) {
    failed_ = handles_->context == nullptr || EVP_DigestInit_ex(handles_->context, EVP_sha256(), nullptr) != 1;
}

Sha256State::~Sha256State() {
    EVP_MD_CTX_free(handles_->context);
    delete handles_;
}

void Sha256State::add(std::string_view bytes) {
    if (failed_ || bytes.empty()) return;
    failed_ = EVP_DigestUpdate(handles_->context, bytes.data(), bytes.size()) != 1;
}

std::optional<std::array<unsigned char, 32>> Sha256State::finish() {
    if (failed_) return std::nullopt;
    failed_ = true;  // a context is finished once
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(handles_->context, digest.data(), &length) != 1 || length != 32) return std::nullopt;
    std::array<unsigned char, 32> out{};
    std::copy_n(digest.begin(), out.size(), out.begin());
    return out;
}

std::optional<std::array<unsigned char, 32>> sha256_digest(std::string_view bytes) {
    Sha256State state;
    state.add(bytes);
    return state.finish();
}

}  // namespace korvane::net_system
