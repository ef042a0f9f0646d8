#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <string>
#include <thread>

#include "platform/known_folders.h"
#include "platform/open_link.h"
#include "platform/steam.h"
#include "platform/thread_name.h"
#include "support/temp_folder.h"

namespace korvane::platform {
namespace {

using korvane::testing::TempFolder;

Environment env_of(std::map<std::string, std::string> values) {
    return [values = std::move(values)](std::string_view name) -> std::optional<std::string> {
        auto it = values.find(std::string(name));
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
}

TEST(KnownFolders, ConfigHomeFollowsXdgThenHome) {
    EXPECT_EQ(config_home(env_of({{"XDG_CONFIG_HOME", "/x/conf"}, {"HOME", "/home/u"}})),
              std::filesystem::path("/x/conf"));
    EXPECT_EQ(config_home(env_of({{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/u"}})),
              std::filesystem::path("/home/u/.config"));
    // A relative XDG value is not a usable folder.
    EXPECT_EQ(config_home(env_of({{"XDG_CONFIG_HOME", "rel/conf"}, {"HOME", "/home/u"}})),
              std::filesystem::path("/home/u/.config"));
    EXPECT_FALSE(config_home(env_of({})));
    EXPECT_FALSE(config_home(env_of({{"HOME", "relative"}})));
}

TEST(KnownFolders, DocumentsFromTheEnvironmentUserDirsOrHome) {
    TempFolder home;
    const auto h = home.path().string();
    std::filesystem::create_directories(home.path() / "Dokumente");
    std::filesystem::create_directories(home.path() / "Documents");
    std::filesystem::create_directories(home.path() / "elsewhere");
    EXPECT_EQ(documents_folder(env_of({{"HOME", h}})), home.path() / "Documents");

    home.write(".config/user-dirs.dirs", "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    EXPECT_EQ(documents_folder(env_of({{"HOME", h}})), home.path() / "Dokumente");

    EXPECT_EQ(documents_folder(env_of({{"HOME", h}, {"XDG_DOCUMENTS_DIR", h + "/elsewhere"}})),
              home.path() / "elsewhere");
    // A named folder that does not exist falls through to the next source.
    EXPECT_EQ(documents_folder(env_of({{"HOME", h}, {"XDG_DOCUMENTS_DIR", h + "/gone"}})),
              home.path() / "Dokumente");
    EXPECT_FALSE(documents_folder(env_of({})));

    // A pipe in place of the file is passed over at once, not waited on.
    std::filesystem::remove(home.path() / ".config/user-dirs.dirs");
    ASSERT_EQ(::mkfifo((home.path() / ".config/user-dirs.dirs").c_str(), 0600), 0);
    EXPECT_EQ(documents_folder(env_of({{"HOME", h}})), home.path() / "Documents");
}

TEST(KnownFolders, ProtonDocumentsSitInTheGamesPrefix) {
    EXPECT_EQ(proton_documents_folder("/lib", 244210),
              std::filesystem::path("/lib/steamapps/compatdata/244210/pfx/drive_c/users/steamuser/Documents"));
}

TEST(SteamRoots, ResolvesSymlinksAndListsEachRootOnce) {
    TempFolder home;
    std::filesystem::create_directories(home.path() / ".local/share/Steam");
    std::filesystem::create_directories(home.path() / ".steam");
    std::filesystem::create_directory_symlink(home.path() / ".local/share/Steam", home.path() / ".steam/steam");
    std::filesystem::create_directories(home.path() / ".var/app/com.valvesoftware.Steam/.local/share/Steam");

    const auto roots = steam_roots_in(home.path());
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0], std::filesystem::canonical(home.path() / ".local/share/Steam"));
    EXPECT_EQ(roots[1], std::filesystem::canonical(home.path() / ".var/app/com.valvesoftware.Steam/.local/share/Steam"));

    TempFolder empty;
    EXPECT_TRUE(steam_roots_in(empty.path()).empty());
    EXPECT_TRUE(steam_roots(env_of({})).empty());
}

TEST(ThreadName, SetsAndCutsOnACharacterBoundary) {
    std::string seen_short, seen_long;
    std::thread([&] {
        set_current_thread_name("telemetry");
        seen_short = current_thread_name();
        // 14 ASCII bytes then a two-byte letter: the letter does not fit in 15.
        set_current_thread_name("abcdefghijklmn\xC3\xA9z");
        seen_long = current_thread_name();
    }).join();
    EXPECT_EQ(seen_short, "telemetry");
    EXPECT_EQ(seen_long, "abcdefghijklmn");
}

TEST(OpenLink, OnlyPlainWebAddressesAreOpened) {
    EXPECT_TRUE(is_openable_link("https://example.org/docs?a=1&b=2"));
    EXPECT_TRUE(is_openable_link("http://example.org"));
    for (std::string_view bad : {"", "file:///etc/passwd", "javascript:alert(1)", "https://a b",
                                 "https://a\n", "--help", "ftp://x"}) {
        EXPECT_FALSE(is_openable_link(bad)) << bad;
    }
    EXPECT_FALSE(open_link("file:///etc/passwd"));
}

}  // namespace
}  // namespace korvane::platform
