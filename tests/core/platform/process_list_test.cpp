#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

using namespace std::string_literals;

#include "platform/process_list.h"
#include "support/temp_folder.h"

namespace korvane::platform {
namespace {

using korvane::testing::TempFolder;

// A fake /proc: one folder per pid with cmdline (NUL-separated argv) and comm.
void add_process(const TempFolder& root, const std::string& pid, const std::string& cmdline,
                 const std::string& comm) {
    root.write(pid + "/cmdline", cmdline);
    root.write(pid + "/comm", comm + "\n");
}

TEST(ProcessList, FindsNamesFromArgvZeroAndComm) {
    TempFolder proc;
    add_process(proc, "101", "C:\\Program Files\\Steam\\steamapps\\common\\assettocorsa\\acs.exe\0-x\0"s, "acs.exe");
    add_process(proc, "102", "/usr/bin/bash\0"s, "bash");
    add_process(proc, "103", "", "AC2-Win64-Shipp");  // a kernel-cut comm, no cmdline
    add_process(proc, "104", "Z:/games/AC2-Win64-Shipping.exe\0"s, "AC2-Win64-Shipp");
    proc.write("self/cmdline", "not-a-pid");
    proc.write("meminfo", "x");

    struct Case {
        std::string_view name;
        bool present;
    } cases[] = {
        {"acs.exe", true},
        {"ACS.EXE", true},
        {"bash", true},
        {"AC2-Win64-Shipping.exe", true},
        {"ac2-win64-shipping.exe", true},
        {"not-a-pid", false},
        {"acc.exe", false},
        {"acs", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(process_name_present(c.name, proc.path()), c.present) << c.name;
    }
}

TEST(ProcessList, AnUnreadableListIsNoProcess) {
    TempFolder dir;
    EXPECT_FALSE(running_process_names(dir.path() / "missing"));
    EXPECT_FALSE(process_name_present("acs.exe", dir.path() / "missing"));
}

TEST(ProcessList, SeesThisProcessInTheRealList) {
    char exe[4096] = {};
    const auto n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    const std::string base(executable_base_name(std::string_view(exe, static_cast<std::size_t>(n))));
    EXPECT_TRUE(process_name_present(base, "/proc"));
}

TEST(ProcessList, BaseNameSplitsOnBothSlashes) {
    EXPECT_EQ(executable_base_name("C:\\a\\acs.exe"), "acs.exe");
    EXPECT_EQ(executable_base_name("/a/b/c"), "c");
    EXPECT_EQ(executable_base_name("Z:/x\\y/acs.exe"), "acs.exe");
    EXPECT_EQ(executable_base_name("plain"), "plain");
    EXPECT_EQ(executable_base_name("dir/"), "");
}

}  // namespace
}  // namespace korvane::platform
