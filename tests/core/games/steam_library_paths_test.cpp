#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"
#include "games/steam_libraries.h"

namespace korvane::games {
namespace {

// Steam writes a library's path inside quotes with its backslashes doubled.
std::string vdf_quoted(std::string text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += '\\';
        out += c;
    }
    return out;
}

std::string library_list(const std::vector<std::string>& paths) {
    std::string vdf = "\"libraryfolders\"\n{\n";
    for (std::size_t i = 0; i < paths.size(); ++i)
        vdf += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" + vdf_quoted(paths[i]) +
               "\"\n\t\t\"label\"\t\t\"\"\n\t\t\"contentid\"\t\t\"4242\"\n\t}\n";
    return vdf + "}\n";
}

// A library path is kept when it is absolute by this platform's own rule; a path of the other
// platform's form, or a relative one, names no folder here.
TEST(LibraryFolders, PathsAreJudgedByThePlatformsOwnRule) {
#ifdef _WIN32
    const std::vector<std::string> listed{"C:\\Program Files (x86)\\Steam", "D:\\SteamLibrary", "F:\\Games\\Steam Library",
                                          "\\\\nas\\games\\SteamLibrary", "/home/u/.local/share/Steam", "SteamLibrary",
                                          "D:SteamLibrary"};
    const std::vector<std::filesystem::path> kept{"C:\\Program Files (x86)\\Steam", "D:\\SteamLibrary",
                                                  "F:\\Games\\Steam Library", "\\\\nas\\games\\SteamLibrary"};
#else
    const std::vector<std::string> listed{"/home/u/.local/share/Steam", "/mnt/games/SteamLibrary", "D:\\SteamLibrary",
                                          "SteamLibrary", "./lib"};
    const std::vector<std::filesystem::path> kept{"/home/u/.local/share/Steam", "/mnt/games/SteamLibrary"};
#endif
    auto read = parse_library_folders(library_list(listed));
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(*read, kept);
}

// The game in a second library is found through the root's list, on either platform (under
// Wine the temporary folder is a drive-letter path).
TEST(SteamLibraries, AGameInASecondLibraryIsFound) {
    testing::TempFolder dir;
    const auto root = dir.path() / "Steam";
    const auto second = dir.path() / "SteamLibrary";
    std::filesystem::create_directories(second / "steamapps" / "common" / "assettocorsa" / "content" / "cars");
    dir.write("Steam/steamapps/libraryfolders.vdf",
              library_list({std::filesystem::path(root).make_preferred().string(), std::filesystem::path(second).make_preferred().string()}));

    const auto libraries = steam_libraries(root);
    ASSERT_EQ(libraries.size(), 2u);
    std::optional<std::filesystem::path> game;
    for (const auto& library : libraries) {
        if (!game) game = installed_app_folder(library, 244210, "assettocorsa");
    }
    ASSERT_TRUE(game);
    EXPECT_TRUE(std::filesystem::equivalent(*game, second / "steamapps" / "common" / "assettocorsa"));
}

}  // namespace
}  // namespace korvane::games
