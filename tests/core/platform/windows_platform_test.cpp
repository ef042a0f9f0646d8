#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/files.h"
#include "platform/known_folders.h"
#include "platform/named_mapping.h"
#include "platform/named_page.h"
#include "platform/process_list.h"
#include "platform/steam.h"
#include "support/environment.h"
#include "support/temp_folder.h"
#include "support/windows_child.h"

namespace korvane::platform {
namespace {

namespace fs = std::filesystem;

using testing::k_child_variable;

// Runs a child to its end: its exit code, or -1.
int run_child(const fs::path& program, const std::string& test, const std::string& task) {
    return testing::WindowsChild(program, test, task).wait();
}

// The child's side: reads the page named in the variable and exits 0 when it holds "qeva".
TEST(WindowsChild, ReadsAPageByName) {
    const auto task = testing::environment_value(k_child_variable);
    if (!task || !task->starts_with("read:")) GTEST_SKIP() << "run by NamedMappingAcrossProcesses";
    const auto page = open_named_page(task->substr(5));
    std::_Exit(page && page->size() >= 4 && std::memcmp(page->bytes().data(), "qeva", 4) == 0 ? 0 : 3);
}

// The child's side: stays up for a while, to be seen in the process list.
TEST(WindowsChild, StaysUp) {
    const auto task = testing::environment_value(k_child_variable);
    if (!task || *task != "stay") GTEST_SKIP() << "run by ProcessList";
    std::this_thread::sleep_for(std::chrono::seconds(3));
    std::_Exit(0);
}

TEST(NamedMappingAcrossProcesses, AChildReadsByNameWhatThisProcessPublished) {
    const std::string name = "korvane-test-" + std::to_string(current_process_id());
    auto mapping = create_named_mapping(fs::path("ignored"), name, 4096);
    ASSERT_TRUE(mapping) << mapping.error();
    std::memcpy(mapping->bytes().data(), "qeva", 4);

    EXPECT_EQ(run_child(program_path(), "WindowsChild.ReadsAPageByName", "read:" + name), 0);

    // Once the last holder lets go, the name is gone.
    mapping->close();
    const auto gone = open_named_page(name);
    ASSERT_FALSE(gone);
    EXPECT_EQ(gone.error(), name + " is not published");
}

TEST(NamedMappingAcrossProcesses, AnExistingSectionKeepsItsBytesAndAPageSeesItsWholeSize) {
    const std::string name = "korvane-keep-" + std::to_string(current_process_id());
    auto first = create_named_mapping(name, 10000);
    ASSERT_TRUE(first) << first.error();
    first->bytes()[9999] = std::byte{7};
    auto again = create_named_mapping(name, 10000);
    ASSERT_TRUE(again) << again.error();
    EXPECT_EQ(again->bytes()[9999], std::byte{7});
    const auto page = open_named_page(name);
    ASSERT_TRUE(page) << page.error();
    EXPECT_GE(page->size(), 10000u);  // rounded up to whole pages
    EXPECT_TRUE(page->is_current());
    EXPECT_TRUE(page->is_whole());
    EXPECT_FALSE(create_named_mapping("bad\\name", 16));
}

TEST(ProcessList, SeesAChildNamedAcsExe) {
    testing::TempFolder tmp;
    const fs::path acs = tmp.path() / "acs.exe";
    fs::copy_file(program_path(), acs);
    EXPECT_FALSE(process_name_present("acs.exe", k_proc_root));
    std::thread child([&] { run_child(acs, "WindowsChild.StaysUp", "stay"); });
    bool seen = false;
    for (int i = 0; i < 40 && !seen; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        seen = process_name_present("ACS.exe", k_proc_root);
    }
    child.join();
    EXPECT_TRUE(seen);
}

TEST(SteamRoots, FollowTheRegistryValueOfTheUser) {
    testing::TempFolder tmp;
    const fs::path steam = tmp.path() / "Steam";
    fs::create_directories(steam);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Valve\\Steam", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    const std::wstring value = steam.wstring();
    RegSetValueExW(key, L"SteamPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    const auto roots = steam_roots();
    RegDeleteValueW(key, L"SteamPath");
    RegCloseKey(key);
    ASSERT_FALSE(roots.empty());
    EXPECT_EQ(roots.front(), fs::canonical(steam));
    for (const auto& root : steam_roots()) EXPECT_NE(root, fs::canonical(steam));  // the value is gone
}

TEST(KnownFolders, SitInsideTheUsersProfile) {
    const auto home = home_folder();
    ASSERT_TRUE(home);
    const auto config = config_home();
    ASSERT_TRUE(config);
    EXPECT_TRUE(fs::is_directory(*config));
    EXPECT_EQ(config->filename(), "Roaming");
    // APPDATA, when it names a folder, moves it; a relative one is ignored.
    const auto env = [](std::string_view name) -> std::optional<std::string> {
        if (name == "APPDATA") return std::string("relative\\folder");
        return std::nullopt;
    };
    EXPECT_EQ(config_home(env), config_home([](std::string_view) { return std::optional<std::string>(); }));
    const auto docs = documents_folder();
    if (docs) {
        EXPECT_TRUE(fs::is_directory(*docs));
    }
}

TEST(Files, SyncedWritesMakeNewFilesOnlyAndARenameOverAHeldFileFails) {
    testing::TempFolder tmp;
    const fs::path target = tmp.path() / "laps.json";
    ASSERT_TRUE(write_new_file_synced(target, "old"));
    EXPECT_FALSE(write_new_file_synced(target, "again"));  // never over an existing file
    EXPECT_EQ(testing::read_file(target), "old");

    const fs::path fresh = tmp.path() / "laps.json.tmp";
    ASSERT_TRUE(write_new_file_synced(fresh, "new"));
    {
        // Another handle holds the target open without sharing delete: the rename fails and
        // the old file stays whole.
        HANDLE held = CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        std::error_code ec;
        fs::rename(fresh, target, ec);
        CloseHandle(held);
        EXPECT_TRUE(ec);
        EXPECT_EQ(testing::read_file(target), "old");
    }
    std::error_code ec;
    fs::rename(fresh, target, ec);
    EXPECT_FALSE(ec) << ec.message();
    EXPECT_EQ(testing::read_file(target), "new");
}

TEST(Files, ProgramPathAndPlainFileFaults) {
    EXPECT_EQ(program_path().extension(), ".exe");
    EXPECT_TRUE(fs::is_regular_file(program_path()));
    testing::TempFolder tmp;
    EXPECT_EQ(read_plain_file(tmp.path() / "none", 10).error().fault, PlainFileFault::Missing);
    EXPECT_EQ(read_plain_file(tmp.path(), 10).error().fault, PlainFileFault::Folder);
    const auto file = tmp.write("a", "12345");
    EXPECT_EQ(read_plain_file(file, 4).error().fault, PlainFileFault::TooLarge);
    EXPECT_EQ(read_plain_file(file, 5).value_or(""), "12345");
}

}  // namespace
}  // namespace korvane::platform
