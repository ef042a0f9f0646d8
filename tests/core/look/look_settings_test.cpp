#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "look/look_settings.h"
#include "support/scratch_data_folder.h"

namespace korvane {
namespace {

TEST(LookSettings, ReadsObjectsAndArrays) {
    struct Case {
        const char* text;
        std::string palette;
        LookScale scale;
        LookDensity density;
    };
    const Case cases[] = {
        {R"({"palette":"Amber","scale":"Large","density":"Tight"})", "Amber", LookScale::Large, LookDensity::Tight},
        {R"(["Paper","Normal","Roomy"])", "Paper", LookScale::Normal, LookDensity::Roomy},
        {" \n{\"density\":\"Normal\",\"scale\":{\"Huge\":null},\"palette\":\"x\",\"later\":[1,{}]}\n ", "x",
         LookScale::Huge, LookDensity::Normal},
    };
    for (const Case& c : cases) {
        const auto read = read_look_settings(c.text);
        ASSERT_TRUE(read) << c.text << ": " << read.error();
        Chosen want;
        want.palette = c.palette;
        want.scale = c.scale;
        want.density = c.density;
        EXPECT_EQ(*read, want) << c.text;  // every field left out at its default
    }
}

TEST(LookSettings, RejectsTheWholeTextOnAnyFault) {
    struct Case {
        const char* text;
        const char* error_part;
    };
    const Case cases[] = {
        {R"({"palette":"Amber","density":"Tight"})", "missing field `scale`"},
        {R"({"scale":"Large"})", "missing field `palette`"},
        {R"(["Paper","Normal"])", "16"},
        {R"(["Paper","Normal","Roomy","Square","Line","Normal",true,false,"Both","Normal","Solid","Same","Normal","Neutral","Loud",false,1])",
         "17"},
        {R"({"palette":"Paper","scale":"normal","density":"Tight"})", "unknown variant `normal`"},
        {R"({"palette":"Paper","scale":"Large","density":"Tight","palette":"Ice"})", "duplicate field `palette`"},
        {R"({"palette":"Paper","scale":"Large","density":"Tight"} {})", "parse error"},
        {R"({"palette":1,"scale":"Large","density":"Tight"})", "`palette`"},
        {R"({"palette":"Paper","scale":"Large","density":"Tight","backdrop":"yes"})", "`backdrop`"},
        {R"({"palette":"Paper","scale":"Large","density":"Tight","behind":{"Lap":1}})", "`behind`"},
        {R"("Paper")", "object or an array"},
    };
    for (const Case& c : cases) {
        const auto read = read_look_settings(c.text);
        ASSERT_FALSE(read) << c.text;
        EXPECT_NE(read.error().find(c.error_part), std::string::npos) << c.text << " → " << read.error();
    }
}

TEST(LookSettings, UnknownNameListsTheNamesExpected) {
    const auto read = read_look_settings(R"({"palette":"Paper","scale":"Large","density":"Loose"})");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error(), "unknown variant `Loose` for `density`, expected `Tight`, `Normal` or `Roomy`");
}

Chosen every_field_changed() {
    Chosen c;
    c.palette = "Ice \"blue\" ✓";
    c.scale = LookScale::Huge;
    c.density = LookDensity::Roomy;
    c.corners = LookCorners::Soft;
    c.edges = LookEdges::Bold;
    c.loudness = LookLoudness::Loud;
    c.backdrop = false;
    c.mixed_face = true;
    c.behind = LookBehind::Lap;
    c.ground = LookGround::Raised;
    c.bars = LookBars::Marked;
    c.reading = LookReading::Larger;
    c.contrast = LookContrast::Sharper;
    c.warmth = LookWarmth::Warm;
    c.headings = LookHeadings::Plain;
    c.one_colour = true;
    return c;
}

TEST(LookSettings, WrittenFormsReadBackToTheSameRecord) {
    for (const Chosen& c : {Chosen{}, every_field_changed()}) {
        const auto file = read_look_settings(look_settings_text(c));
        ASSERT_TRUE(file);
        EXPECT_EQ(*file, c);
        const auto compact = read_look_settings(look_settings_compact(c));
        ASSERT_TRUE(compact);
        EXPECT_EQ(*compact, c);
    }
}

TEST(LookSettings, FileFormHasOneKeyALineAndNoFinalLineFeed) {
    const std::string text = look_settings_text(Chosen{});
    EXPECT_TRUE(text.starts_with("{\n  \"palette\": \"Terminal\",\n  \"scale\": \"Normal\",\n"));
    EXPECT_TRUE(text.ends_with("  \"one_colour\": false\n}"));
    EXPECT_EQ(look_settings_compact(Chosen{}).find_first_of(" \n"), std::string::npos);
    EXPECT_TRUE(look_settings_compact(Chosen{}).starts_with(R"({"palette":"Terminal","scale":"Normal",)"));
}

class LookFile : public testing::ScratchDataFolder {
protected:
    void write(const std::string& text) {
        std::filesystem::create_directories(data());
        std::ofstream(data() / "look.json", std::ios::binary) << text;
    }
};

TEST_F(LookFile, LivesInTheDataFolder) { EXPECT_EQ(look_settings_path(), data() / "look.json"); }

TEST_F(LookFile, TakesEffectOnlyWithTheModuleOnAndFallsBackQuietly) {
    const Installed on{{"look"}, {"look"}};
    const Installed off{{"look"}, {}};
    const Installed near_miss{{"Look"}, {"Look", "looks"}};
    EXPECT_EQ(chosen_look(on), Chosen{});  // no file yet

    write(R"({"palette":"Amber","scale":"Large","density":"Tight"})");
    EXPECT_EQ(chosen_look(on).palette, "Amber");
    EXPECT_EQ(chosen_look(off), Chosen{});
    EXPECT_EQ(chosen_look(near_miss), Chosen{});

    write(R"({"palette":"Amber","density":"Tight"})");  // the palette is not kept either
    EXPECT_EQ(chosen_look(on), Chosen{});
    write(std::string(k_look_file_limit + 1, ' '));
    EXPECT_EQ(chosen_look(on), Chosen{});
}

TEST_F(LookFile, SavedLookLoadsBackAndLeavesNoWritingFile) {
    save_look_settings(every_field_changed());
    EXPECT_EQ(load_look_settings(), every_field_changed());
    EXPECT_FALSE(std::filesystem::exists(data() / "look.writing"));
}

}  // namespace
}  // namespace korvane
