#include "platform/console.h"

#include <cstdint>
#include <cstdio>

#include <io.h>
#include <windows.h>

namespace korvane::platform {

namespace {

// A standard handle that leads somewhere: a pipe, a file or a console the process was given.
bool leads_somewhere(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
    return GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// Reopens a C stream onto the attached console and makes it the process's standard handle
// too, so both ways of writing reach the same place.
void reopen_on_console(std::FILE* stream, DWORD which) {
    if (std::freopen("CONOUT$", "w", stream) == nullptr) return;
    const std::intptr_t handle = _get_osfhandle(_fileno(stream));
    if (handle != -1) SetStdHandle(which, reinterpret_cast<HANDLE>(handle));
}

}  // namespace

void attach_parent_console() {
    const bool output = leads_somewhere(STD_OUTPUT_HANDLE);
    const bool error = leads_somewhere(STD_ERROR_HANDLE);
    if (output && error) return;
    // Started from Explorer there is no parent console and nothing to print to: fine. A
    // process that already has a console (as Wine gives a window program its parent's) is
    // refused with ERROR_ACCESS_DENIED; its streams go to that console alike.
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED) return;
    if (!output) reopen_on_console(stdout, STD_OUTPUT_HANDLE);
    if (!error) reopen_on_console(stderr, STD_ERROR_HANDLE);
}

}  // namespace korvane::platform
