#include "platform/open_link.h"

#include <windows.h>
#include <shellapi.h>

#include <fmt/format.h>

#include "platform/windows/wide_text.h"

namespace korvane::platform {

std::expected<void, std::string> open_link(std::string_view url) {
    if (!is_openable_link(url)) {
        return std::unexpected(fmt::format("\"{}\" is not a web address", url));
    }
    const std::wstring address = windows::to_wide(url);
    // Values above 32 mean the shell took the address.
    const auto rc = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (rc <= 32) return std::unexpected(std::string("the browser cannot be started"));
    return {};
}

}  // namespace korvane::platform
