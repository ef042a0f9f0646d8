#pragma once

// Windows only: this test program started again as a child that runs one test of its own,
// with a variable telling it what to do (the child's test skips itself without it).
//
//   testing::WindowsChild child(program_path(), "WindowsChild.StaysUp", "stay");
//   EXPECT_TRUE(child.running());
//   EXPECT_EQ(child.wait(), 0);

#include <windows.h>

#include <filesystem>
#include <string>

#include "support/environment.h"

namespace korvane::testing {

inline constexpr const char* k_child_variable = "KORVANE_TEST_CHILD";

class WindowsChild {
public:
    WindowsChild(const std::filesystem::path& program, const std::string& test, const std::string& task) {
        set_environment(k_child_variable, task);
        std::wstring command = L"\"" + program.wstring() + L"\" --gtest_filter=" + std::filesystem::path(test).wstring();
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        started_ = CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                  &startup, &child_) != 0;
        set_environment(k_child_variable, std::nullopt);
    }
    ~WindowsChild() {
        if (!started_) return;
        if (running()) TerminateProcess(child_.hProcess, 9);
        CloseHandle(child_.hThread);
        CloseHandle(child_.hProcess);
    }
    WindowsChild(const WindowsChild&) = delete;
    WindowsChild& operator=(const WindowsChild&) = delete;

    bool started() const { return started_; }
    bool running() const { return started_ && WaitForSingleObject(child_.hProcess, 0) == WAIT_TIMEOUT; }

    // The child's exit code once it has ended, or -1 when it did not start or end in time.
    int wait(DWORD ms = 30000) const {
        if (!started_ || WaitForSingleObject(child_.hProcess, ms) != WAIT_OBJECT_0) return -1;
        DWORD code = 0;
        GetExitCodeProcess(child_.hProcess, &code);
        return static_cast<int>(code);
    }

private:
    bool started_ = false;
    PROCESS_INFORMATION child_{};
};

}  // namespace korvane::testing
