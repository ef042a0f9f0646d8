#include "platform/environment.h"

#include <windows.h>

#include "platform/windows/wide_text.h"

namespace korvane::platform {

Environment process_environment() {
    return [](std::string_view name) -> std::optional<std::string> {
        const std::wstring key = windows::to_wide(name);
        if (key.empty()) return std::nullopt;
        std::wstring value(256, L'\0');
        for (;;) {
            SetLastError(ERROR_SUCCESS);
            const DWORD n = GetEnvironmentVariableW(key.c_str(), value.data(), static_cast<DWORD>(value.size()));
            if (n == 0) {
                if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
                return std::string();
            }
            if (n < value.size()) {
                value.resize(n);
                return windows::to_utf8(value);
            }
            value.resize(n);  // n counts the terminator when the buffer was short
        }
    };
}

}  // namespace korvane::platform
