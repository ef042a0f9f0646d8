#include "base/version.h"

#include <charconv>

#include <fmt/format.h>

#include "base/text.h"

namespace korvane {

namespace {

constexpr std::string_view k_system_name =
#if defined(__linux__)
    "linux";
#elif defined(_WIN32)
    "windows";
#elif defined(__APPLE__)
    "macos";
#else
    "unknown";
#endif

constexpr std::string_view k_architecture_name =
#if defined(__x86_64__) || defined(_M_X64)
    "x86_64";
#elif defined(__aarch64__) || defined(_M_ARM64)
    "aarch64";
#elif defined(__i386__) || defined(_M_IX86)
    "x86";
#else
    "unknown";
#endif

}  // namespace

std::string build_platform_text() { return fmt::format("{} · {}", k_system_name, k_architecture_name); }

std::string version_line() {
    return fmt::format("Korvane {} (core {})", k_program_version, k_core_version);
}

namespace {

// A decimal whole number with an optional leading "+"; anything else (or too large) is 0.
std::uint32_t read_part(std::string_view part) {
    if (!part.empty() && part.front() == '+') part.remove_prefix(1);
    std::uint32_t value = 0;
    const auto res = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || res.ec != std::errc{} || res.ptr != part.data() + part.size()) return 0;
    return value;
}

}  // namespace

VersionNumber parse_version(std::string_view text) {
    text = trim_ascii_space(text);
    while (!text.empty() && text.front() == 'v') text.remove_prefix(1);
    text = text.substr(0, text.find('-'));
    std::uint32_t parts[3] = {0, 0, 0};
    for (int i = 0; i < 3 && !text.empty(); ++i) {
        const std::size_t dot = text.find('.');
        parts[i] = read_part(text.substr(0, dot));
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    return {parts[0], parts[1], parts[2]};
}

}  // namespace korvane
