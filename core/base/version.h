#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvane {

inline constexpr const char* k_program_version = "0.4.8";
inline constexpr const char* k_core_version = "0.4.8";

// "Korvane 0.4.8 (core 0.4.8)"
std::string version_line();

// "linux · x86_64": the system and the processor this program was built for.
std::string build_platform_text();

struct VersionNumber {
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t patch = 0;

    // Field by field, major first.
    auto operator<=>(const VersionNumber&) const = default;
};

// "v1.2.3-beta" → 1.2.3. Leading lower-case "v"s and everything from the first "-" are
// dropped; a missing or unreadable part reads 0; parts after the third are ignored.
VersionNumber parse_version(std::string_view text);

}  // namespace korvane
