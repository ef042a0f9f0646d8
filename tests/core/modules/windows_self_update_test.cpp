// Windows: a new build put in place of a program that is running, in a temp folder. Windows
// lets a running program's file be renamed but not replaced, so the old build must be moved
// aside before the new one takes its name.

#include <gtest/gtest.h>

#include <winsock2.h>  // before windows.h, for the loopback server
#include <windows.h>

#include <filesystem>
#include <string>

#include "modules/self_update.h"
#include "net/sha256.h"
#include "platform/files.h"
#include "support/http_server.h"
#include "support/program_bytes.h"
#include "support/temp_folder.h"
#include "support/windows_child.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using testing::LoopbackServer;
using testing::Reply;

// The child's side: runs until the event named in the variable is set (at most 30 s).
TEST(UpdateChild, RunsUntilToldToStop) {
    const auto task = testing::environment_value(testing::k_child_variable);
    if (!task || !task->starts_with("wait:")) GTEST_SKIP() << "run by SelfUpdateOnWindows";
    const std::wstring name = fs::path(task->substr(5)).wstring();
    HANDLE stop = OpenEventW(SYNCHRONIZE, FALSE, name.c_str());
    std::_Exit(stop != nullptr && WaitForSingleObject(stop, 30000) == WAIT_OBJECT_0 ? 0 : 3);
}

TEST(SelfUpdateOnWindows, TheRunningProgramIsMovedAsideAndTheNewBuildTakesItsPlace) {
    testing::TempFolder tmp;
    const fs::path program = tmp.path() / "korvane.exe";
    const fs::path previous = tmp.path() / "korvane.previous";
    const fs::path downloading = tmp.path() / "korvane.downloading";
    fs::copy_file(platform::program_path(), program);
    const std::uintmax_t old_size = fs::file_size(program);

    const std::string event_name = "Local\\korvane-update-test-" + std::to_string(platform::current_process_id());
    HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, fs::path(event_name).wstring().c_str());
    ASSERT_NE(stop, nullptr);
    testing::WindowsChild child(program, "UpdateChild.RunsUntilToldToStop", "wait:" + event_name);
    ASSERT_TRUE(child.started());

    const std::string build = testing::platform_build("new build");
    LoopbackServer server([&](const std::string&) { return Reply{200, build}; });
    const Download offer{server.base() + "/korvane.exe", sha256_hex(build), build.size()};

    // Not moved aside, the running program's file cannot be replaced: the old build stays.
    ProgramMove without_moving_aside = [](const fs::path& from, const fs::path& to) -> std::expected<void, std::string> {
        if (to.extension() == ".previous") return std::unexpected(std::string("not moved aside"));
        return platform::move_program_file(from, to);
    };
    const auto refused = install_update(offer, program, {}, without_moving_aside);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().starts_with("could not put the new build in place: ")) << refused.error();
    EXPECT_EQ(fs::file_size(program), old_size);
    EXPECT_FALSE(fs::exists(previous));

    const auto done = install_update(offer, program, {});
    ASSERT_TRUE(done) << done.error();
    EXPECT_EQ(*done, "done — restart to use it (" + program.string() + ")");
    EXPECT_EQ(testing::read_file(program), build);
    EXPECT_EQ(fs::file_size(previous), old_size);
    EXPECT_FALSE(fs::exists(downloading));
    // The running build went on undisturbed from its new name.
    EXPECT_TRUE(child.running());
    SetEvent(stop);
    EXPECT_EQ(child.wait(), 0);
    CloseHandle(stop);
}

}  // namespace
}  // namespace korvane
