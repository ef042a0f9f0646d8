#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace korvane {

// SHA-256 of the bytes as 64 lower-case hexadecimal characters.
std::string sha256_hex(std::string_view bytes);

namespace net_system {
class Sha256State;
}

// sha256_hex over bytes given in pieces.
class Sha256Stream {
public:
    Sha256Stream();
    ~Sha256Stream();
    void add(std::string_view bytes);
    // The hex digest of everything added; empty when the system could not make it. Once only.
    std::string hex();

private:
    std::unique_ptr<net_system::Sha256State> state_;
};

// Whether a published checksum names this digest: white space trimmed from its ends, the
// same length, ASCII letters compared without regard to case. Nothing else is forgiven.
bool checksum_matches(std::string_view expected, std::string_view digest);

}  // namespace korvane
