#include "platform/program_file.h"

#include <windows.h>

#include "platform/windows/wide_text.h"

namespace korvane::platform {

std::expected<void, std::string> move_program_file(const std::filesystem::path& from,
                                                   const std::filesystem::path& to) {
    // A running program's file may be renamed on Windows, though not deleted or overwritten.
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return std::unexpected(windows::last_error_text());
    return {};
}

std::expected<void, std::string> copy_permission_bits(const std::filesystem::path& from,
                                                      const std::filesystem::path& to) {
    // Windows has no permission bits; only the read-only attribute carries over.
    const DWORD source = GetFileAttributesW(from.c_str());
    if (source == INVALID_FILE_ATTRIBUTES) return std::unexpected(windows::last_error_text());
    const DWORD target = GetFileAttributesW(to.c_str());
    if (target == INVALID_FILE_ATTRIBUTES) return std::unexpected(windows::last_error_text());
    const DWORD wanted = (target & ~DWORD{FILE_ATTRIBUTE_READONLY}) | (source & FILE_ATTRIBUTE_READONLY);
    if (wanted != target && !SetFileAttributesW(to.c_str(), wanted)) return std::unexpected(windows::last_error_text());
    return {};
}

}  // namespace korvane::platform
