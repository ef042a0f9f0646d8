#pragma once

// UTF-8 to and from the UTF-16 of the Windows calls; invalid sequences become U+FFFD.

#include <filesystem>
#include <string>
#include <string_view>

namespace korvane::platform::windows {

std::wstring to_wide(std::string_view text);
std::string to_utf8(std::wstring_view text);
std::string path_text(const std::filesystem::path& path);

// The system's own words for an error code, on one line.
std::string error_text(unsigned long code);
// The same for GetLastError().
std::string last_error_text();

}  // namespace korvane::platform::windows
