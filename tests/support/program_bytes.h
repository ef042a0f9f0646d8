#pragma once

// Bytes that pass for a build of this program on this system, for tests of the self-update:
// an executable header for this machine, padded to the smallest plausible size, then a text
// that tells one build from another.

#include <cstdint>
#include <string>
#include <string_view>

#include "modules/self_update.h"

namespace korvane::testing {

inline void put_little_endian(std::string& bytes, std::size_t at, std::uint32_t value, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

#if defined(__aarch64__) || defined(_M_ARM64)
inline constexpr std::uint32_t k_test_elf_machine = 183;
inline constexpr std::uint32_t k_test_pe_machine = 0xAA64;
#else
inline constexpr std::uint32_t k_test_elf_machine = 62;
inline constexpr std::uint32_t k_test_pe_machine = 0x8664;
#endif

// A 64-bit ELF executable header for the given machine.
inline std::string elf_build(std::string_view marker, std::uint32_t machine = k_test_elf_machine) {
    std::string bytes(k_min_build_bytes, '\0');
    bytes.replace(0, 4, "\x7f" "ELF");
    bytes[4] = 2;  // 64-bit
    bytes[5] = 1;  // little-endian
    bytes[6] = 1;
    put_little_endian(bytes, 16, 3, 2);  // position-independent executable
    put_little_endian(bytes, 18, machine, 2);
    return bytes + std::string(marker);
}

// A PE executable image for the given machine.
inline std::string pe_build(std::string_view marker, std::uint32_t machine = k_test_pe_machine) {
    std::string bytes(k_min_build_bytes, '\0');
    bytes.replace(0, 2, "MZ");
    put_little_endian(bytes, 0x3C, 0x80, 4);
    bytes.replace(0x80, 4, std::string("PE\0\0", 4));
    put_little_endian(bytes, 0x84, machine, 2);
    put_little_endian(bytes, 0x96, 0x0022, 2);  // an executable image, large-address aware
    return bytes + std::string(marker);
}

inline std::string platform_build(std::string_view marker) {
#ifdef _WIN32
    return pe_build(marker);
#else
    return elf_build(marker);
#endif
}

}  // namespace korvane::testing
