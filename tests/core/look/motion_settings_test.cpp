#include <gtest/gtest.h>

#include <fstream>

#include "look/motion_settings.h"
#include "support/scratch_data_folder.h"

namespace korvane {
namespace {

TEST(MotionSettings, ReadsObjectsAndArrays) {
    struct Case {
        const char* text;
        MotionChosen want;
    };
    MotionChosen gentle;
    gentle.strength = MotionStrength::Gentle;
    MotionChosen quick_no_rise;
    quick_no_rise.pace = MotionPace::Quick;
    quick_no_rise.rise = false;
    MotionChosen no_drift;
    no_drift.drift = false;
    MotionChosen all_off{MotionStrength::Gentle, MotionPace::Calm, false, false, false, false, false};
    const Case cases[] = {
        {R"({"strength":"Gentle"})", gentle},
        {R"(["Full","Quick",false])", quick_no_rise},
        {R"(["Gentle","Calm",false,false,false,false,false])", all_off},
        {R"({"drift":false,"strength":"Full","drift2":1})", no_drift},
    };
    for (const Case& c : cases) {
        const auto read = read_motion_settings(c.text);
        ASSERT_TRUE(read) << c.text << ": " << read.error();
        EXPECT_EQ(*read, c.want) << c.text;
    }
}

TEST(MotionSettings, RejectsFaults) {
    const char* cases[] = {
        R"({"pace":"Quick"})",
        R"([])",
        R"(["Full","Quick",true,true,true,true,true,true])",
        R"({"strength":"full"})",
        R"({"strength":"Full","rise":1})",
        R"({"strength":"Full","strength":"Gentle"})",
        "not json",
    };
    for (const char* text : cases) EXPECT_FALSE(read_motion_settings(text)) << text;
}

TEST(MotionSettings, WrittenFormReadsBack) {
    const MotionChosen c{MotionStrength::Gentle, MotionPace::Calm, true, false, true, false, true};
    const std::string text = motion_settings_text(c);
    EXPECT_TRUE(text.starts_with("{\n  \"strength\": \"Gentle\",\n  \"pace\": \"Calm\",\n"));
    EXPECT_TRUE(text.ends_with("\n}"));
    EXPECT_EQ(read_motion_settings(text), c);
}

TEST(MotionSettings, FactorTables) {
    EXPECT_FLOAT_EQ(strength_factor_of(MotionStrength::Gentle), 0.5f);
    EXPECT_FLOAT_EQ(strength_factor_of(MotionStrength::Full), 1.0f);
    EXPECT_FLOAT_EQ(pace_factor_of(MotionPace::Calm), 1.6f);
    EXPECT_FLOAT_EQ(pace_factor_of(MotionPace::Steady), 1.0f);
    EXPECT_FLOAT_EQ(pace_factor_of(MotionPace::Quick), 0.6f);
}

class MotionFile : public testing::ScratchDataFolder {
protected:
    void write(const std::string& text) {
        std::filesystem::create_directories(data());
        std::ofstream(data() / "motion.json", std::ios::binary) << text;
    }
};

TEST_F(MotionFile, FollowsTheModuleAndFallsBackToTheDefaults) {
    EXPECT_EQ(motion_settings_path(), data() / "motion.json");
    const Installed on{{"motion"}, {"motion"}};
    const Installed off{{"motion"}, {}};
    write(R"({"strength":"Gentle","pace":"Calm","cascade":false})");

    const MotionFactors f = motion_factors_for(on);
    EXPECT_TRUE(f.on);
    EXPECT_FLOAT_EQ(f.strength_factor, 0.5f);
    EXPECT_FLOAT_EQ(f.pace_factor, 1.6f);
    EXPECT_FALSE(f.cascade);
    EXPECT_TRUE(f.rise);

    const MotionFactors neutral = motion_factors_for(off);
    EXPECT_FALSE(neutral.on);
    EXPECT_FLOAT_EQ(neutral.strength_factor, 1.0f);
    EXPECT_FLOAT_EQ(neutral.pace_factor, 1.0f);
    EXPECT_TRUE(neutral.rise && neutral.cascade && neutral.lift && neutral.breath && neutral.drift);

    write(R"({"pace":"Calm"})");  // no strength: the defaults, not the pace
    EXPECT_EQ(load_motion_settings(), MotionChosen{});
}

TEST_F(MotionFile, WrittenSettingsLoadBack) {
    const MotionChosen c{MotionStrength::Gentle, MotionPace::Quick, false, true, false, true, false};
    write_motion_settings(c);
    EXPECT_EQ(load_motion_settings(), c);
    EXPECT_FALSE(std::filesystem::exists(data() / "motion.writing"));
}

}  // namespace
}  // namespace korvane
