#include <gtest/gtest.h>

#include <map>
#include <string>

#include "storage/folders.h"

namespace korvane {

namespace {

platform::Environment env_of(std::map<std::string, std::string> vars) {
    return [vars](std::string_view name) -> std::optional<std::string> {
        const auto it = vars.find(std::string(name));
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

}  // namespace

TEST(DataFolder, FollowsTheUsersConfigFolderElseDotData) {
    EXPECT_EQ(data_folder(env_of({{"XDG_CONFIG_HOME", "/x/cfg"}, {"HOME", "/home/u"}})),
              std::filesystem::path("/x/cfg/Korvane/config"));
    EXPECT_EQ(data_folder(env_of({{"HOME", "/home/u"}})),
              std::filesystem::path("/home/u/.config/Korvane/config"));
    EXPECT_EQ(data_folder(env_of({{"XDG_CONFIG_HOME", "relative"}, {"HOME", "/home/u"}})),
              std::filesystem::path("/home/u/.config/Korvane/config"));
    EXPECT_EQ(data_folder(env_of({})), std::filesystem::path("./data"));
}

TEST(DataFolder, SavedLapsAndSessionsLieInsideIt) {
    EXPECT_EQ(saved_laps_folder(), data_folder() / "saved_laps");
    EXPECT_EQ(sessions_folder(), data_folder() / "sessions");
    EXPECT_EQ(saved_laps_folder().parent_path(), data_folder());
}

}  // namespace korvane
