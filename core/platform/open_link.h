#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace korvane::platform {

// Opens an http:// or https:// address in the user's browser. The address goes
// to the desktop's opener as one argument, never through a shell; anything
// else (another scheme, spaces, control characters) is refused.
std::expected<void, std::string> open_link(std::string_view url);

// Whether open_link would accept the address.
bool is_openable_link(std::string_view url);

}  // namespace korvane::platform
