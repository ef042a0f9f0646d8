#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>

#include "overlay/panel_files.h"
#include "support/temp_folder.h"

namespace korvane {
namespace {

using testing::read_file;
using testing::TempFolder;
using testing::write_file;

std::map<std::string, ino_t> inodes(const std::filesystem::path& app) {
    std::map<std::string, ino_t> out;
    for (const auto& file : panel_files()) {
        struct stat info {};
        if (::stat((app / std::string(file.name)).c_str(), &info) == 0)
            out[std::string(file.name)] = info.st_ino;
    }
    return out;
}

TEST(PanelFiles, TheTableHoldsTheTwentyTwoFilesMainFirst) {
    const auto files = panel_files();
    ASSERT_EQ(files.size(), 22u);
    EXPECT_EQ(files[0].name, "ac_korvane.lua");
    int modules = 0, windows = 0;
    for (const auto& file : files) {
        EXPECT_FALSE(file.bytes.empty()) << file.name;
        if (file.name.starts_with("qeva/windows/")) ++windows;
        else if (file.name.starts_with("qeva/")) ++modules;
    }
    EXPECT_EQ(modules, 10);
    EXPECT_EQ(windows, 8);
    EXPECT_NE(files[0].bytes.find("local PANEL_VERSION = '0.4.8'\n"), std::string_view::npos);
}

TEST(PanelFiles, InstallWritesWhatIsMissingOrDiffersAndNothingElse) {
    TempFolder game;
    const auto app = panel_app_folder(game.path());

    EXPECT_EQ(install_panel_files(game.path()), (InstallOutcome{true, "22 files written into the game"}));
    for (const auto& file : panel_files())
        EXPECT_EQ(read_file(app / std::string(file.name)), file.bytes) << file.name;
    EXPECT_EQ(install_panel_files(game.path()),
              (InstallOutcome{true, "already current — nothing needed writing"}));

    const auto before = inodes(app);
    std::string draw = read_file(app / "qeva/draw.lua");
    draw[10] ^= 1;
    write_file(app / "qeva/draw.lua", draw);
    const auto edited = inodes(app);
    EXPECT_EQ(install_panel_files(game.path()), (InstallOutcome{true, "1 files written into the game"}));
    const auto after = inodes(app);
    for (const auto& [name, inode] : after) {
        if (name == "qeva/draw.lua") {
            EXPECT_NE(inode, edited.at(name));
        } else {
            EXPECT_EQ(inode, before.at(name)) << name;
        }
    }
    for (const auto& file : panel_files()) {
        if (file.name == "qeva/draw.lua") {
            EXPECT_EQ(read_file(app / "qeva/draw.lua"), file.bytes);
        }
    }
}

TEST(PanelFiles, NoGameFolderFailsEveryAction) {
    const InstallOutcome none{false, "no Assetto Corsa installation was found"};
    EXPECT_EQ(install_panel_files(std::nullopt), none);
    EXPECT_EQ(remove_panel_files(std::nullopt), none);
    const auto check = check_panel_install_in(std::nullopt);
    EXPECT_FALSE(check.game_folder);
    EXPECT_FALSE(check.csp_present);
    EXPECT_FALSE(check.installed_version);
    EXPECT_FALSE(check.files_current);
}

TEST(PanelFiles, AFailedWriteFailsTheInstallWithItsText) {
    TempFolder game;
    const auto app = panel_app_folder(game.path());
    // A folder with something in it where a carried file belongs.
    write_file(app / "manifest.ini" / "keep", "x");
    const auto outcome = install_panel_files(game.path());
    EXPECT_FALSE(outcome.ok);
    EXPECT_FALSE(outcome.text.empty());
    EXPECT_EQ(outcome.text.find('\n'), std::string::npos);
}

TEST(PanelFiles, RemoveTakesOnlyTheCarriedFilesAndTheFoldersTheyEmpty) {
    TempFolder game;
    const auto app = panel_app_folder(game.path());
    ASSERT_TRUE(install_panel_files(game.path()).ok);
    write_file(app / "qeva" / "my_notes.txt", "mine");

    EXPECT_EQ(remove_panel_files(game.path()), (InstallOutcome{true, "22 files removed"}));
    EXPECT_EQ(read_file(app / "qeva" / "my_notes.txt"), "mine");
    EXPECT_FALSE(std::filesystem::exists(app / "qeva" / "windows"));
    EXPECT_FALSE(std::filesystem::exists(app / "ac_korvane.lua"));

    // Files already gone are no error; with the user's file gone too, nothing is left.
    std::filesystem::remove(app / "qeva" / "my_notes.txt");
    EXPECT_EQ(remove_panel_files(game.path()), (InstallOutcome{true, "0 files removed"}));
    EXPECT_FALSE(std::filesystem::exists(app));
    EXPECT_TRUE(std::filesystem::exists(game.path() / "apps" / "lua"));
}

TEST(PanelFiles, RemoveStopsAtAFailureAndSaysWhy) {
    TempFolder game;
    const auto app = panel_app_folder(game.path());
    ASSERT_TRUE(install_panel_files(game.path()).ok);
    std::filesystem::remove(app / "icon.png");
    write_file(app / "icon.png" / "inside", "x");
    const auto outcome = remove_panel_files(game.path());
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.text.find("icon.png"), std::string::npos);
    // Files after the failing one are still there.
    EXPECT_TRUE(std::filesystem::exists(app / "qeva" / "reader.lua"));
}

TEST(PanelFiles, CheckComparesEveryFileAndReadsTheVersionLine) {
    TempFolder game;
    const auto app = panel_app_folder(game.path());
    auto check = check_panel_install_in(game.path());
    EXPECT_EQ(check.game_folder, game.path());
    EXPECT_FALSE(check.installed_version);
    EXPECT_FALSE(check.files_current);
    EXPECT_FALSE(check.csp_present);

    ASSERT_TRUE(install_panel_files(game.path()).ok);
    write_file(game.path() / "extension" / "internal" / "lua-sdk", "");  // a file, not a folder
    check = check_panel_install_in(game.path());
    EXPECT_TRUE(check.files_current);
    EXPECT_TRUE(check.csp_present);
    EXPECT_EQ(check.installed_version, "0.4.8");

    std::filesystem::remove(app / "qeva" / "windows" / "fuel.lua");
    check = check_panel_install_in(game.path());
    EXPECT_FALSE(check.files_current);
    EXPECT_EQ(check.installed_version, "0.4.8");

    write_file(app / "ac_korvane.lua", "local PANEL_VERSION = '\xff'\n");
    EXPECT_FALSE(check_panel_install_in(game.path()).installed_version);
}

TEST(PanelFiles, TheVersionLineIsReadAsTheSettingsScreenShowsIt) {
    struct Case {
        const char* text;
        std::optional<std::string> version;
    } cases[] = {
        {"local PANEL_VERSION = '0.4.8'\n", "0.4.8"},
        {"-- panel\n  \tlocal PANEL_VERSION = '0.4.8'\r\nlocal x = 1\n", "0.4.8"},
        {"local PANEL_VERSION = \"0.4.8\"", "\"0.4.8\""},
        {"local PANEL_VERSIONS = 'x'", "x"},
        {"local PANEL_VERSION = ''", ""},
        {"local PANEL_VERSION = '1' == other", "1"},
        {"local PANEL_VERSION\nlocal PANEL_VERSION = '2'", std::nullopt},
        {"-- local PANEL_VERSION = '3'\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(panel_version_in(c.text), c.version) << c.text;
}

}  // namespace
}  // namespace korvane
