#include "platform/files.h"

#include <windows.h>

#include <fmt/format.h>

#include "platform/windows/wide_text.h"

namespace korvane::platform {

namespace {

std::string failure(std::string_view what, const std::filesystem::path& path, DWORD code) {
    return fmt::format("{} {}: {}", what, windows::path_text(path), windows::error_text(code));
}

// Every call below takes at most this much at once.
constexpr std::size_t k_chunk = 1u << 30;

}  // namespace

std::expected<void, std::string> write_new_file_synced(const std::filesystem::path& path,
                                                       std::string_view bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::unexpected(failure("could not create", path, GetLastError()));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const auto part = static_cast<DWORD>(std::min(bytes.size() - done, k_chunk));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, part, &written, nullptr) || written == 0) {
            const DWORD code = GetLastError();
            CloseHandle(file);
            return std::unexpected(failure("could not write", path, code));
        }
        done += written;
    }
    if (!FlushFileBuffers(file)) {
        const DWORD code = GetLastError();
        CloseHandle(file);
        return std::unexpected(failure("could not flush", path, code));
    }
    if (!CloseHandle(file)) return std::unexpected(failure("could not close", path, GetLastError()));
    return {};
}

std::expected<std::string, PlainFileError> read_plain_file(const std::filesystem::path& path,
                                                           std::size_t max_bytes) {
    // Backup semantics lets a folder open too, so it is told apart from a missing file.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        const bool missing = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
        return std::unexpected(
            PlainFileError{missing ? PlainFileFault::Missing : PlainFileFault::Unreadable, windows::error_text(code)});
    }
    auto fail = [file](PlainFileFault fault, std::string detail = {}) {
        CloseHandle(file);
        return std::unexpected(PlainFileError{fault, std::move(detail)});
    };
    if (GetFileType(file) != FILE_TYPE_DISK) return fail(PlainFileFault::NotPlain);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info)) return fail(PlainFileFault::Unreadable, windows::last_error_text());
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return fail(PlainFileFault::Folder);
    const auto size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if (size > max_bytes) return fail(PlainFileFault::TooLarge);

    std::string out(static_cast<std::size_t>(size), '\0');
    std::size_t done = 0;
    char spare[4096];
    // Read to the end even past the size seen: the file may grow while it is read.
    for (;;) {
        const bool into_out = done < out.size();
        char* at = into_out ? out.data() + done : spare;
        const std::size_t room = into_out ? std::min(out.size() - done, k_chunk) : sizeof spare;
        DWORD got = 0;
        if (!ReadFile(file, at, static_cast<DWORD>(room), &got, nullptr))
            return fail(PlainFileFault::Unreadable, windows::last_error_text());
        if (got == 0) break;
        if (!into_out) {
            if (done + got > max_bytes) return fail(PlainFileFault::TooLarge);
            out.append(spare, got);
        }
        done += got;
    }
    CloseHandle(file);
    out.resize(done);
    return out;
}

std::optional<std::int64_t> file_modified_seconds(const std::filesystem::path& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    // 100-nanosecond ticks since 1601, to seconds since 1970 rounded down.
    const auto ticks = static_cast<std::int64_t>((static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                                                 data.ftLastWriteTime.dwLowDateTime);
    constexpr std::int64_t k_ticks_per_second = 10'000'000;
    constexpr std::int64_t k_1601_to_1970 = 11'644'473'600;
    std::int64_t seconds = ticks / k_ticks_per_second;
    if (ticks % k_ticks_per_second < 0) --seconds;
    return seconds - k_1601_to_1970;
}

int current_process_id() { return static_cast<int>(GetCurrentProcessId()); }

std::filesystem::path program_path() {
    // Long paths: grow the buffer until the whole name fits.
    std::wstring buffer(MAX_PATH, L'\0');
    while (buffer.size() <= 32768) {
        const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return {};
        if (n < buffer.size()) {
            buffer.resize(n);
            return std::filesystem::path(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
    return {};
}

std::filesystem::path program_folder() { return program_path().parent_path(); }

}  // namespace korvane::platform
