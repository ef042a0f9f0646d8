#include "net/sha256.h"

#include "base/text.h"
#include "net/http_exchange.h"

namespace korvane {

namespace {

std::string hex_of(const std::optional<std::array<unsigned char, 32>>& digest) {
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

}  // namespace

std::string sha256_hex(std::string_view bytes) { return hex_of(net_system::sha256_digest(bytes)); }

Sha256Stream::Sha256Stream() : state_(std::make_unique<net_system::Sha256State>()) {}
Sha256Stream::~Sha256Stream() = default;
void Sha256Stream::add(std::string_view bytes) { state_->add(bytes); }
std::string Sha256Stream::hex() { return hex_of(state_->finish()); }

bool checksum_matches(std::string_view expected, std::string_view digest) {
    const std::string_view e = trim_ascii_space(expected);
    if (e.size() != digest.size()) return false;
    for (std::size_t i = 0; i < e.size(); ++i) {
        if (ascii_lower(e[i]) != ascii_lower(digest[i])) return false;
    }
    return true;
}

}  // namespace korvane
