#include "kvl/document_files.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "modules/generation.h"
#include "builtin_tabs.h"
#include "support/environment.h"
#include "support/temp_folder.h"

namespace korvane::kvl {
namespace {

// The per-user folder pointed at a fresh temp folder; the data folder is <tmp>/Korvane/config.
class DocumentFiles : public ::testing::Test {
protected:
    void SetUp() override {
        kvl::testing::use_program_tabs();
        saved_ = korvane::testing::environment_value(korvane::testing::k_config_home_variable);
        korvane::testing::set_environment(korvane::testing::k_config_home_variable, tmp_.path().string());
        data_ = tmp_.path() / "Korvane" / "config";
        ++module_generation;  // forget what an earlier test chose
    }
    void TearDown() override {
        korvane::testing::set_environment(korvane::testing::k_config_home_variable, saved_);
        ++module_generation;
    }
    void write(const std::filesystem::path& relative, std::string_view text) {
        korvane::testing::write_file(data_ / relative, text);
        ++module_generation;
    }

    korvane::testing::TempFolder tmp_;
    std::filesystem::path data_;
    std::optional<std::string> saved_;
};

TEST_F(DocumentFiles, FoldersAndTheDefaultDocument) {
    EXPECT_EQ(data_dir_path(), data_);
    EXPECT_EQ(layouts_dir(), data_ / "layouts");
    EXPECT_FALSE(current_build_name());
    EXPECT_EQ(document_path(), data_ / "screen.kvl");
}

TEST_F(DocumentFiles, TheChosenBuildIsTrimmed) {
    write("layout.txt", "  Quali trim \n");
    EXPECT_EQ(current_build_name(), "Quali trim");
    EXPECT_EQ(document_path(), data_ / "layouts" / "Quali trim.kvl");
    for (std::string_view blank : {"", " \n\t\u3000"}) {
        write("layout.txt", blank);
        EXPECT_FALSE(current_build_name()) << blank;
    }
    write("layout.txt", "\xff\xfe bad");
    EXPECT_FALSE(current_build_name());
}

TEST_F(DocumentFiles, TheBuildNameIsReadAgainOnlyWhenTheGenerationMoves) {
    write("layout.txt", "First");
    EXPECT_EQ(current_build_name(), "First");
    korvane::testing::write_file(data_ / "layout.txt", "Second");
    EXPECT_EQ(current_build_name(), "First");
    ++module_generation;
    EXPECT_EQ(current_build_name(), "Second");
}

TEST(BuildFileSlug, Examples) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Fast/Wet 2.1", "Fast-Wet 2-1"},
        {"Über", "Über"},
        {"", "unnamed"},
        {"   ", "unnamed"},
        {"?!", "--"},
        {"-x-", "-x-"},
        {"_a_", "_a_"},
        {" pad ", "pad"},
        {"tab\there", "tab-here"},
        {"a\\b.c", "a-b-c"},
        {"\xff", "-"},
    };
    for (const auto& [name, slug] : cases) EXPECT_EQ(build_file_slug(name), slug) << name;
    const std::string sixty(60, 'a');
    EXPECT_EQ(build_file_slug(sixty), std::string(48, 'a'));
    std::string accented;
    for (int i = 0; i < 50; ++i) accented += "é";
    EXPECT_EQ(build_file_slug(accented).size(), 96u);  // 48 characters of two bytes
    // A cut at 48 characters is not trimmed again.
    EXPECT_EQ(build_file_slug(std::string(47, 'b') + " tail"), std::string(47, 'b') + " ");
#ifdef _WIN32
    // layouts/CON.kvl is the console there.
    EXPECT_EQ(build_file_slug("CON"), "_CON");
    EXPECT_EQ(build_file_slug("com1"), "_com1");
#endif
}

TEST_F(DocumentFiles, LoadFallsBackToTheStarter) {
    EXPECT_EQ(load_document(), starter_document());  // missing
    write("screen.kvl", "panel A\n");
    EXPECT_EQ(load_document(), "panel A\n");
    write("screen.kvl", "");
    EXPECT_EQ(load_document(), "");
    write("screen.kvl", "panel \xc3\x28\n");
    EXPECT_EQ(load_document(), starter_document());
    write("screen.kvl", std::string(max_document_bytes + 1, '#'));
    EXPECT_EQ(load_document(), starter_document());
    write("screen.kvl", std::string(max_document_bytes, '#'));
    EXPECT_EQ(load_document().size(), max_document_bytes);
    std::filesystem::remove(data_ / "screen.kvl");
    std::filesystem::create_directories(data_ / "screen.kvl");
    EXPECT_EQ(load_document(), starter_document());
    // A chosen build without its file shows the starter too.
    write("layout.txt", "Race");
    EXPECT_EQ(load_document(), starter_document());
    write("layouts/Race.kvl", "screen RACE\n");
    EXPECT_EQ(load_document(), "screen RACE\n");
}

TEST_F(DocumentFiles, SavedScreensByIndex) {
    UserScreenTab starter = compile_saved_screen(0);
    EXPECT_EQ(starter.name, "YOURS");
    EXPECT_EQ(starter.screen_index, 0u);
    EXPECT_EQ(compile_saved_screen(7).name, "YOURS");
    EXPECT_EQ(starter.text, starter_document());
    EXPECT_EQ(starter.kept_text, starter.text);
    EXPECT_FALSE(starter.prepared || starter.prepared_at || starter.status);
    EXPECT_FALSE(starter.stands_in_for);

    write("screen.kvl", "screen ONE\npanel A\nscreen TWO\npanel B\n");
    EXPECT_EQ(compile_saved_screen(1).name, "TWO");
    EXPECT_EQ(compile_saved_screen(1).screen_index, 1u);
    EXPECT_EQ(compile_saved_screen(5).name, "ONE");

    // A screen standing in for a sub-tab owns no tab; one standing in for a whole tab does.
    write("screen.kvl", "instead of TELEMETRY / NOW\npanel A\ninstead of FFB\npanel B\n");
    const UserScreenTab ffb = compile_saved_screen(0);
    EXPECT_EQ(ffb.name, "FFB");
    EXPECT_EQ(ffb.stands_in_for, "FFB");
    EXPECT_EQ(ffb.screen_index, 1u);
    EXPECT_EQ(tab_owning_screens(ffb.document.statements), std::vector<std::size_t>{1});
    write("screen.kvl", "instead of TELEMETRY / NOW\npanel A\n");
    const UserScreenTab sub = compile_saved_screen(0);
    EXPECT_TRUE(tab_owning_screens(sub.document.statements).empty());
    EXPECT_EQ(sub.name, "TELEMETRY / NOW");
    EXPECT_EQ(sub.stands_in_for, "TELEMETRY");

    write("screen.kvl", "");
    const UserScreenTab empty = compile_saved_screen(0);
    EXPECT_EQ(empty.name, "YOURS");
    EXPECT_TRUE(empty.document.statements.screens[0].panels.empty());
}

}  // namespace
}  // namespace korvane::kvl
