#include <gtest/gtest.h>

#include <fmt/format.h>

#include "support/temp_folder.h"
#include "games/assetto_corsa/install.h"
#include "games/steam_libraries.h"
#include "games/vdf.h"

namespace korvane::games {
namespace {

using korvane::testing::TempFolder;

std::string new_form(const std::filesystem::path& a, const std::filesystem::path& b) {
    return "\"libraryfolders\"\n{\n"
           "\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + a.string() + "\"\n\t\t\"label\"\t\t\"\"\n"
           "\t\t\"apps\"\n\t\t{\n\t\t\t\"228980\"\t\t\"1234\"\n\t\t}\n\t}\n"
           "\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" + b.string() + "\"\n\t\t\"apps\"\n\t\t{\n"
           "\t\t\t\"244210\"\t\t\"18000000000\"\n\t\t}\n\t}\n}\n";
}

TEST(LibraryFolders, ReadsTheNewAndTheOldForm) {
    auto fresh = parse_library_folders(new_form("/home/u/.local/share/Steam", "/mnt/games/SteamLibrary"));
    ASSERT_TRUE(fresh) << fresh.error();
    EXPECT_EQ(*fresh, (std::vector<std::filesystem::path>{"/home/u/.local/share/Steam", "/mnt/games/SteamLibrary"}));

    auto old = parse_library_folders(
        "\xEF\xBB\xBF\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1634000000\"\n"
        "\t\"ContentStatsID\"\t\t\"-123\"\n\t// a comment\n\t\"1\"\t\t\"/mnt/ssd/Steam Games\"\n"
        "\t\"2\"\t\t\"/mnt/hdd/lib\"\n}\n");
    ASSERT_TRUE(old) << old.error();
    EXPECT_EQ(*old, (std::vector<std::filesystem::path>{"/mnt/ssd/Steam Games", "/mnt/hdd/lib"}));
}

TEST(LibraryFolders, BrokenTextsAreErrorsNotCrashes) {
    for (std::string_view bad : {"\"libraryfolders\" {", "\"libraryfolders\" { \"0\" { \"path\" \"/x }",
                                 "}", "\"other\" { }", "{ }", "\"k\""}) {
        EXPECT_FALSE(parse_library_folders(bad)) << bad;
    }
    std::string deep = "\"libraryfolders\"";
    for (int i = 0; i < 100; ++i) deep += " { \"a\"";
    EXPECT_FALSE(parse_vdf(deep));
}

TEST(LibraryFolders, EscapesInsideQuotesAreUndone) {
    auto nodes = parse_vdf(R"("a" { "path" "C:\\Games\\Steam" "q" "say \"hi\"" })");
    ASSERT_TRUE(nodes) << nodes.error();
    EXPECT_EQ((*nodes)[0].child("PATH")->value, "C:\\Games\\Steam");
    EXPECT_EQ((*nodes)[0].child("q")->value, "say \"hi\"");
}

TEST(Manifest, InstallFolderMustBeOnePlainName) {
    EXPECT_EQ(manifest_install_dir("\"AppState\" { \"appid\" \"244210\" \"installdir\" \"assettocorsa\" }"),
              "assettocorsa");
    EXPECT_FALSE(manifest_install_dir("\"AppState\" { \"installdir\" \"../../etc\" }"));
    EXPECT_FALSE(manifest_install_dir("\"AppState\" { \"installdir\" \"..\" }"));
    EXPECT_FALSE(manifest_install_dir("\"AppState\" { }"));
}

// A Steam root whose libraryfolders.vdf lists two libraries; the game is only in the second.
struct SteamTree {
    TempFolder dir;
    std::filesystem::path root = dir.path() / "home/.local/share/Steam";
    std::filesystem::path first = dir.path() / "lib1";
    std::filesystem::path second = dir.path() / "lib2";
    std::filesystem::path game = second / "steamapps/common/assettocorsa";

    SteamTree() {
        dir.write("home/.local/share/Steam/steamapps/libraryfolders.vdf", new_form(first, second));
        std::filesystem::create_directories(first / "steamapps/common/SomethingElse/content/cars");
        std::filesystem::create_directories(game / "content/cars/ks_mazda_mx5_cup/ui");
        std::filesystem::create_directories(game / "content/cars/abarth500/ui");
        std::filesystem::create_directories(game / "content/cars/broken_car/data");
        dir.write(game / "content/cars/loose_file.txt", "x");
        std::filesystem::create_directories(game / "content/tracks/magione/ui");
    }
};

TEST(SteamLibraries, EachLibraryOnceSpellingsAndLinksAsOneAndAtMostTheCap) {
    SteamTree tree;
    std::filesystem::create_directory_symlink(tree.first, tree.dir.path() / "link_to_lib1");
    std::string vdf = "\"LibraryFolders\"\n{\n";
    int n = 0;
    auto list = [&](const std::filesystem::path& p) { vdf += fmt::format("\t\"{}\"\t\"{}\"\n", ++n, p.string()); };
    list(tree.first);
    list(tree.root.string() + "/.");
    list(tree.dir.path() / "link_to_lib1");
    list(tree.second.string() + "//");
    list(tree.first);
    // Far more than any machine has: only the first few hundred are looked at, and each
    // is made canonical once (compared pair by pair this list took seconds).
    for (int i = 0; i < 3000; ++i) list(fmt::format("/nowhere/library{}", i));
    vdf += "}\n";
    tree.dir.write("home/.local/share/Steam/steamapps/libraryfolders.vdf", vdf);

    const auto libraries = steam_libraries(tree.root);
    // The root, then the first 256 entries listed less their three repeats.
    ASSERT_EQ(libraries.size(), 1 + k_max_steam_libraries - 3);
    EXPECT_EQ(libraries[0], tree.root);
    EXPECT_EQ(libraries[1], tree.first);
    EXPECT_EQ(libraries[2], tree.second);
    EXPECT_EQ(libraries[3], "/nowhere/library0");
    EXPECT_EQ(libraries.back(), fmt::format("/nowhere/library{}", k_max_steam_libraries - 6));
}

TEST(FindAcInstall, FindsTheGameInTheSecondLibrary) {
    SteamTree tree;
    EXPECT_EQ(find_ac_install(std::nullopt, {tree.root}), tree.game);
}

TEST(FindAcInstall, FollowsTheManifestsFolderName) {
    SteamTree tree;
    const auto renamed = tree.first / "steamapps/common/AC Renamed";
    std::filesystem::create_directories(renamed / "content/cars");
    tree.dir.write(tree.first / "steamapps/appmanifest_244210.acf",
                   "\"AppState\"\n{\n\t\"appid\"\t\t\"244210\"\n\t\"installdir\"\t\t\"AC Renamed\"\n}\n");
    EXPECT_EQ(find_ac_install(std::nullopt, {tree.root}), renamed);
}

TEST(FindAcInstall, AHintThatExistsWinsUnchanged) {
    SteamTree tree;
    const auto hint = tree.dir.path() / "elsewhere" / "." / "ac";
    std::filesystem::create_directories(hint);
    EXPECT_EQ(find_ac_install(hint, {tree.root}), hint);
    // A hint that does not exist, or an empty one, falls back to the search.
    EXPECT_EQ(find_ac_install(tree.dir.path() / "gone", {tree.root}), tree.game);
    EXPECT_EQ(find_ac_install(std::filesystem::path(), {tree.root}), tree.game);
}

TEST(FindAcInstall, NothingIsFoundInAnEmptyTree) {
    TempFolder empty;
    EXPECT_FALSE(find_ac_install(std::nullopt, {}));
    EXPECT_FALSE(find_ac_install(std::nullopt, {empty.path()}));
    // A folder without content/cars is not the game.
    std::filesystem::create_directories(empty.path() / "steamapps/common/assettocorsa/apps");
    EXPECT_FALSE(find_ac_install(std::nullopt, {empty.path()}));
    // The Steam root is a library of its own even without a libraryfolders.vdf.
    std::filesystem::create_directories(empty.path() / "steamapps/common/assettocorsa/content/cars");
    EXPECT_EQ(find_ac_install(std::nullopt, {empty.path()}), empty.path() / "steamapps/common/assettocorsa");
}

TEST(FindAcInstall, TheSearchSaysWhereItLooked) {
    SteamTree tree;
    const std::string text = ac_install_search_text({tree.root});
    EXPECT_TRUE(text.starts_with("Looked for steamapps/common/assettocorsa, with content/cars in it, in the Steam "
                                 "libraries "))
        << text;
    EXPECT_NE(text.find(tree.first.string()), std::string::npos) << text;
    EXPECT_TRUE(ac_install_search_text({}).starts_with("Found no Steam folder")) << "the usual places, when none";
}

TEST(CountInstalledContent, CountsFoldersThatHoldUi) {
    SteamTree tree;
    const auto counted = count_installed_content_in(tree.game, 17);
    EXPECT_EQ(counted.install, tree.game);
    EXPECT_EQ(counted.cars, 2u);
    EXPECT_EQ(counted.tracks, 1u);
    EXPECT_EQ(counted.records, 17u);

    const auto none = count_installed_content_in(std::nullopt, 3);
    EXPECT_FALSE(none.install);
    EXPECT_EQ(none.cars, 0u);
    EXPECT_EQ(none.tracks, 0u);
    EXPECT_EQ(none.records, 3u);
}

}  // namespace
}  // namespace korvane::games

namespace korvane::games {
namespace {

TEST(FindAcDocuments, PrefersTheFolderThatHoldsTheGamesOwn) {
    SteamTree tree;
    const auto user_docs = tree.dir.path() / "home/Documents";
    std::filesystem::create_directories(user_docs);
    // No "Assetto Corsa" anywhere: the user's Documents, or none without one.
    EXPECT_EQ(find_ac_documents(user_docs, {tree.root}), user_docs);
    EXPECT_FALSE(find_ac_documents(std::nullopt, {tree.root}));

    const auto prefix_docs = tree.second / "steamapps/compatdata/244210/pfx/drive_c/users/steamuser/Documents";
    std::filesystem::create_directories(prefix_docs / "Assetto Corsa/setups");
    EXPECT_EQ(find_ac_documents(user_docs, {tree.root}), prefix_docs);
    EXPECT_EQ(find_ac_documents(std::nullopt, {tree.root}), prefix_docs);

    std::filesystem::create_directories(user_docs / "Assetto Corsa");
    EXPECT_EQ(find_ac_documents(user_docs, {tree.root}), user_docs);
}

}  // namespace
}  // namespace korvane::games
