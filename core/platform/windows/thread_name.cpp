#include "platform/thread_name.h"

#include <windows.h>

#include "base/text.h"
#include "platform/windows/wide_text.h"

namespace korvane::platform {

namespace {

// The same bound as on Linux, so a name reads alike on both.
constexpr std::size_t k_max_name = 15;

// SetThreadDescription came with Windows 10 1607: looked up, not linked, so older systems
// simply keep unnamed threads.
using SetDescription = HRESULT(WINAPI*)(HANDLE, PCWSTR);
using GetDescription = HRESULT(WINAPI*)(HANDLE, PWSTR*);

FARPROC kernel_call(const char* name) {
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    return kernel != nullptr ? GetProcAddress(kernel, name) : nullptr;
}

}  // namespace

void set_current_thread_name(std::string_view name) {
    const auto set = reinterpret_cast<SetDescription>(reinterpret_cast<void*>(kernel_call("SetThreadDescription")));
    if (set == nullptr) return;
    const std::wstring wide = windows::to_wide(utf8_prefix(name, k_max_name));
    set(GetCurrentThread(), wide.c_str());
}

std::string current_thread_name() {
    const auto get = reinterpret_cast<GetDescription>(reinterpret_cast<void*>(kernel_call("GetThreadDescription")));
    if (get == nullptr) return {};
    PWSTR description = nullptr;
    if (FAILED(get(GetCurrentThread(), &description)) || description == nullptr) return {};
    std::string name = windows::to_utf8(description);
    LocalFree(description);
    return name;
}

}  // namespace korvane::platform
