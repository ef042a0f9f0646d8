#include "app/saved_lap_migration.h"

#include <gtest/gtest.h>

#include <random>

#include "support/temp_folder.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::write_file;

class SavedLapMigration : public ::testing::Test {
protected:
    void SetUp() override { target = root / "data" / "saved_laps"; }

    testing::TempFolder tmp;
    const fs::path& root = tmp.path();
    fs::path target;
};

TEST(SavedLapName, TheExtensionIsExactlyJsonAfterTheLastDot) {
    EXPECT_TRUE(is_saved_lap_name("a.json"));
    EXPECT_TRUE(is_saved_lap_name("lap.1.json"));
    EXPECT_FALSE(is_saved_lap_name("b.JSON"));
    EXPECT_FALSE(is_saved_lap_name(".json"));
    EXPECT_FALSE(is_saved_lap_name("c.json.bak"));
    EXPECT_FALSE(is_saved_lap_name("json"));
}

TEST_F(SavedLapMigration, MovesOnlyJsonFilesAndCountsThem) {
    const fs::path old = root / "old" / "saved_laps";
    for (const char* name : {"a.json", "b.JSON", ".json", "c.json.bak", "d.json"}) {
        write_file(old / name, name);
    }
    fs::create_directories(old / "e.json");  // a folder so named is no lap

    const fs::path sources[] = {old};
    EXPECT_EQ(move_saved_laps(target, sources), 2);

    EXPECT_EQ(read_file(target / "a.json"), "a.json");
    EXPECT_EQ(read_file(target / "d.json"), "d.json");
    EXPECT_FALSE(fs::exists(old / "a.json"));
    EXPECT_FALSE(fs::exists(old / "d.json"));
    for (const char* stays : {"b.JSON", ".json", "c.json.bak", "e.json"}) {
        EXPECT_TRUE(fs::exists(old / stays)) << stays;
        EXPECT_FALSE(fs::exists(target / stays)) << stays;
    }
}

TEST_F(SavedLapMigration, ALapAlreadyInTheTargetIsNeitherOverwrittenNorCounted) {
    const fs::path old = root / "old" / "saved_laps";
    write_file(old / "a.json", "older");
    write_file(old / "b.json", "b");
    write_file(target / "a.json", "newer");

    const fs::path sources[] = {old};
    EXPECT_EQ(move_saved_laps(target, sources), 1);
    EXPECT_EQ(read_file(target / "a.json"), "newer");
    EXPECT_EQ(read_file(old / "a.json"), "older");
}

TEST_F(SavedLapMigration, BothOlderFoldersAreCountedTogether) {
    const fs::path cwd_laps = root / "cwd" / "saved_laps";
    const fs::path beside_program = root / "bin" / "saved_laps";
    write_file(cwd_laps / "a.json", "a");
    write_file(beside_program / "b.json", "b");
    write_file(beside_program / "c.json", "c");

    const fs::path sources[] = {cwd_laps, beside_program};
    EXPECT_EQ(move_saved_laps(target, sources), 3);
}

TEST_F(SavedLapMigration, SkipsTheTargetItselfMissingFoldersAndFiles) {
    write_file(target / "a.json", "a");
    write_file(root / "plain_file", "x");
    const fs::path sources[] = {target, root / "missing", root / "plain_file"};
    EXPECT_EQ(move_saved_laps(target, sources), 0);
    EXPECT_EQ(read_file(target / "a.json"), "a");
}

TEST_F(SavedLapMigration, ATargetThatCannotBeMadeLeavesTheLapsInPlace) {
    const fs::path old = root / "old" / "saved_laps";
    write_file(old / "a.json", "a");
    write_file(root / "blocked", "a file where the data folder should be");
    const fs::path sources[] = {old};
    EXPECT_EQ(move_saved_laps(root / "blocked" / "saved_laps", sources), 0);
    EXPECT_TRUE(fs::exists(old / "a.json"));
}

// Across file systems a rename cannot move the lap: it is copied whole and only
// then removed from the old folder. /dev/shm is a separate file system on Linux.
TEST_F(SavedLapMigration, AcrossFileSystemsTheLapIsCopiedThenRemoved) {
    const fs::path shm = fs::path("/dev/shm") / ("korvane_migration_" + std::to_string(std::random_device{}()));
    std::error_code ec;
    if (!fs::create_directories(shm / "saved_laps", ec) || fs::status(shm).type() != fs::file_type::directory) {
        GTEST_SKIP() << "no /dev/shm here";
    }
    write_file(shm / "saved_laps" / "a.json", std::string(100000, 'x'));
    const fs::path sources[] = {shm / "saved_laps"};
    EXPECT_EQ(move_saved_laps(target, sources), 1);
    EXPECT_EQ(read_file(target / "a.json"), std::string(100000, 'x'));
    EXPECT_FALSE(fs::exists(shm / "saved_laps" / "a.json"));
    for (const auto& e : fs::directory_iterator(target)) {
        EXPECT_EQ(e.path().filename(), "a.json");  // no half-written copy left beside it
    }
    fs::remove_all(shm);
}

TEST(OlderSavedLapFolders, RelativeFirstThenBesideTheProgram) {
    const auto both = older_saved_lap_folders(fs::path("/opt/korvane/korvane"));
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0], fs::path("saved_laps"));
    EXPECT_EQ(both[1], fs::path("/opt/korvane/saved_laps"));
    EXPECT_EQ(older_saved_lap_folders(std::nullopt).size(), 1u);
}

}  // namespace
}  // namespace korvane
