#pragma once

// Setting a file's last-write time in tests, dates before 1970 included. The standard
// library's setter cannot reach those on Windows, so the system's call is used there.

#ifdef _WIN32
#include <windows.h>
#endif

#include <chrono>
#include <cstdint>
#include <filesystem>

namespace korvane::testing {

// True when the file now carries the time (to the 100 ns Windows keeps).
inline bool set_modified_time(const std::filesystem::path& path, std::chrono::sys_time<std::chrono::nanoseconds> at) {
#ifdef _WIN32
    constexpr std::int64_t k_1601_to_1970_ticks = 116'444'736'000'000'000;
    const std::int64_t ticks = at.time_since_epoch().count() / 100 + k_1601_to_1970_ticks;
    FILETIME written{static_cast<DWORD>(static_cast<std::uint64_t>(ticks)),
                     static_cast<DWORD>(static_cast<std::uint64_t>(ticks) >> 32)};
    HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool set = SetFileTime(file, nullptr, nullptr, &written) != 0;
    CloseHandle(file);
    return set;
#else
    std::error_code ec;
    std::filesystem::last_write_time(
        path, std::chrono::file_clock::from_sys(std::chrono::time_point_cast<std::filesystem::file_time_type::duration>(at)),
        ec);
    return !ec;
#endif
}

}  // namespace korvane::testing
