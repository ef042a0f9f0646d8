#pragma once

#include <string>

namespace korvane {

inline constexpr const char* k_program_version = "0.4.8";
inline constexpr const char* k_core_version = "0.4.8";

// "Korvane 0.4.8 (core 0.4.8)"
std::string version_line();

}  // namespace korvane
