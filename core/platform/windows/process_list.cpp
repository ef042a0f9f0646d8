#include "platform/process_list.h"

#include <windows.h>
#include <tlhelp32.h>

#include "platform/windows/wide_text.h"

namespace korvane::platform {

// One snapshot of the system's processes; the folder means nothing here.
std::optional<std::vector<std::string>> running_process_names(const std::filesystem::path&) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return std::nullopt;
    std::vector<std::string> names;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        std::string name = windows::to_utf8(entry.szExeFile);
        name = std::string(executable_base_name(name));
        if (!name.empty()) names.push_back(std::move(name));
    }
    CloseHandle(snapshot);
    return names;
}

}  // namespace korvane::platform
