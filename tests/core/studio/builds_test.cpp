#include <gtest/gtest.h>

#include "kvl/document_files.h"
#include "modules/generation.h"
#include "studio/builds.h"
#include "support/scratch_data_folder.h"

namespace korvane::studio {
namespace {

using korvane::testing::read_file;
using korvane::testing::write_file;

class Builds : public korvane::testing::ScratchDataFolder {
protected:
    void SetUp() override {
        ScratchDataFolder::SetUp();
        module_generation.fetch_add(1);  // a fresh folder: every cache reads again
    }
    std::filesystem::path layouts() const { return data() / "layouts"; }
};

TEST_F(Builds, TheListHoldsOnlyFilesThatAreTheirOwnBuild) {
    EXPECT_TRUE(list_builds(layouts()).empty()) << "no folder";
    ASSERT_EQ(build_list().size(), 1u);
    EXPECT_EQ(build_list()[0], std::nullopt);
    for (const char* name : {"alpha.kvl", "Race 2.kvl", "Race.kvl", "Zed.kvl", "a.b.kvl", "notes.KVL", ".kvl",
                             "readme.txt", "Fast-Wet.kvl"}) {
        write_file(layouts() / name, "panel P\n");
    }
    std::filesystem::create_directories(layouts() / "folder.kvl");
    EXPECT_EQ(list_builds(layouts()),
              (std::vector<std::string>{"Fast-Wet", "Race", "Race 2", "Zed", "alpha", "folder"}))
        << "a.b would open a-b.kvl, so it is not offered";
    EXPECT_EQ(build_list().size(), 1u) << "the list is made again only once the counter moves";
    module_generation.fetch_add(1);
    EXPECT_EQ(build_list().size(), 7u);
}

TEST_F(Builds, MakeOneWritesTheBuildAndChoosesIt) {
    struct Case {
        const char* name;
        const char* file;
    };
    for (const Case c : {Case{"Wet setup", "Wet setup.kvl"}, Case{"Fast/Wet", "Fast-Wet.kvl"}}) {
        const std::uint64_t before = module_generation.load();
        const MakeOutcome made = make_build(c.name, "panel KEPT\n");
        EXPECT_EQ(made.made, MadeBuild::Made) << c.name;
        EXPECT_EQ(made.status, std::string(c.name) + " holds what you had, and is what you are editing now.");
        EXPECT_EQ(read_file(layouts() / c.file), "panel KEPT\n") << c.name;
        const std::string stem = std::filesystem::path(c.file).stem().string();
        EXPECT_EQ(read_file(data() / "layout.txt"), stem) << "the stem, no line end";
        EXPECT_EQ(kvl::current_build_name(), stem);
        EXPECT_EQ(kvl::document_path(), layouts() / c.file);
        EXPECT_GE(module_generation.load(), before + 2);
    }
    const auto& list = build_list();
    EXPECT_NE(std::find(list.begin(), list.end(), std::optional<std::string>("Fast-Wet")), list.end());
}

TEST_F(Builds, MakeOneNeverOverwritesAndSaysWhenItCannotWrite) {
    write_file(layouts() / "Wet.kvl", "mine\n");
    const std::uint64_t before = module_generation.load();
    const MakeOutcome there = make_build("Wet", "panel OTHER\n");
    EXPECT_EQ(there.made, MadeBuild::AlreadyThere);
    EXPECT_EQ(there.status, "Wet is a build already — choose it above, or give the new one another name.");
    EXPECT_EQ(read_file(layouts() / "Wet.kvl"), "mine\n");
    EXPECT_FALSE(std::filesystem::exists(data() / "layout.txt")) << "nothing chosen";
    EXPECT_EQ(module_generation.load(), before);

    std::filesystem::remove_all(layouts());
    write_file(layouts(), "a file where the folder should be");
    const MakeOutcome failed = make_build("Dry", "panel P\n");
    EXPECT_EQ(failed.made, MadeBuild::NotWritten);
    EXPECT_TRUE(failed.status.starts_with("Dry was not made: ")) << failed.status;
    EXPECT_FALSE(std::filesystem::exists(data() / "layout.txt")) << "no switch to a build that is not there";
    EXPECT_EQ(module_generation.load(), before);
}

TEST_F(Builds, ForgetGoesBackToTheOneYouHad) {
    write_file(data() / "screen.kvl", "panel DEFAULT\n");
    ASSERT_EQ(make_build("Wet", "panel WET\n").made, MadeBuild::Made);
    EXPECT_EQ(kvl::load_document(), "panel WET\n");
    EXPECT_EQ(forget_build("Wet"), "Wet is gone. This is the one you had.");
    EXPECT_FALSE(std::filesystem::exists(layouts() / "Wet.kvl"));
    EXPECT_FALSE(std::filesystem::exists(data() / "layout.txt"));
    EXPECT_EQ(kvl::current_build_name(), std::nullopt);
    EXPECT_EQ(kvl::load_document(), "panel DEFAULT\n");
    EXPECT_TRUE(std::filesystem::exists(data() / "screen.kvl")) << "only the build's own file goes";

    choose_build("Gone");  // chosen, its file deleted by hand
    EXPECT_EQ(forget_build("Gone"), "Gone is gone. This is the one you had.");
    EXPECT_EQ(kvl::current_build_name(), std::nullopt);
}

TEST_F(Builds, ANameReachesAPathOnlyThroughItsSlug) {
    write_file(data() / "outside.kvl", "keep me\n");
    choose_build("../outside");
    EXPECT_EQ(read_file(data() / "layout.txt"), "---outside");
    EXPECT_EQ(forget_build("../outside"), "../outside is gone. This is the one you had.");
    EXPECT_EQ(read_file(data() / "outside.kvl"), "keep me\n");
    EXPECT_EQ(switched_status(std::nullopt), "Back to the one you had.");
    EXPECT_EQ(switched_status("Wet"), "Wet is what you are looking at now.");
}

}  // namespace
}  // namespace korvane::studio
