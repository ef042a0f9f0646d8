#include "kvl/words.h"

#include <gtest/gtest.h>

#include <set>

#include "builtin_tabs.h"

namespace korvane::kvl {
namespace {

TEST(ChannelWords, RowsKeepTheirNumbersAndGroupsStayTogether) {
    const auto rows = channel_words();
    EXPECT_EQ(rows[0].name, "distance");
    EXPECT_EQ(rows[16].name, "slip");
    EXPECT_EQ(rows[45].name, "brake_temp_fl");
    EXPECT_EQ(rows[68].name, "abs");
    EXPECT_EQ(rows[71].name, "road_temp");
    // A heading never comes back once another has started.
    std::set<std::string_view> finished;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].group != rows[i - 1].group) {
            finished.insert(rows[i - 1].group);
            EXPECT_FALSE(finished.contains(rows[i].group)) << rows[i].name;
        }
    }
    std::set<std::string_view> names;
    for (const auto& r : rows) names.insert(r.name);
    EXPECT_EQ(names.size(), channel_count);
}

TEST(ChannelWords, ReadersConvertWhereTheSampleHoldsOtherUnits) {
    Sample s;
    s.time_ms = 61'234;
    s.gear = -1;
    s.rpms = 7'250;
    s.detail.camber_rad[2] = -0.05f;
    s.detail.ride_height_m = {0.052f, 0.071f};
    s.detail.wheel_slip[1] = 0.3f;
    s.detail.abs = 0.4f;
    auto read = [&](std::string_view name) { return channel_words()[*find_channel(name)].read(s); };
    EXPECT_FLOAT_EQ(read("time"), 61.234f);
    EXPECT_FLOAT_EQ(read("gear"), -1.0f);
    EXPECT_FLOAT_EQ(read("rpm"), 7250.0f);
    EXPECT_NEAR(read("camber_rl"), -2.864789f, 1e-5);
    EXPECT_FLOAT_EQ(read("ride_front"), 52.0f);
    EXPECT_FLOAT_EQ(read("ride_rear"), 71.0f);
    EXPECT_FLOAT_EQ(read("grip_fr"), 0.3f);
    EXPECT_FLOAT_EQ(read("abs"), 0.4f);
}

TEST(Words, LookupsAreExactAndCaseSensitive) {
    EXPECT_EQ(find_channel("speed"), 4u);
    EXPECT_FALSE(find_channel("Speed"));
    ASSERT_NE(find_function("abs"), nullptr);
    EXPECT_EQ(find_function("abs")->op, 21);
    EXPECT_EQ(find_channel("abs"), 68u);
    for (std::string_view lap : {"highest", "lowest", "average", "best", "last"}) {
        ASSERT_NE(find_function(lap), nullptr);
        EXPECT_EQ(find_function(lap)->arguments, 1);
        EXPECT_EQ(find_function(lap)->op, lap_function_op);
    }
    EXPECT_EQ(find_function("clamp")->arguments, 3);
    EXPECT_EQ(find_function("Max"), nullptr);
    ASSERT_NE(find_action("title"), nullptr);
    EXPECT_EQ(find_action("title")->code, ActionCode::Title);
    EXPECT_EQ(find_action("Print"), nullptr);
    EXPECT_EQ(find_colour_word("warning"), ColourWord::Warning);
    EXPECT_EQ(find_colour_word("dim"), ColourWord::Dim);
    EXPECT_FALSE(find_colour_word("blue"));
}

TEST(Words, BuiltinTabsMatchExactly) {
    testing::use_program_tabs();
    ASSERT_NE(find_builtin_tab("TELEMETRY"), nullptr);
    EXPECT_EQ(*find_builtin_tab("TELEMETRY"), (std::vector<std::string>{"NOW", "OVER THE LAP"}));
    ASSERT_NE(find_builtin_tab("FFB"), nullptr);
    EXPECT_TRUE(find_builtin_tab("FFB")->empty());
    EXPECT_EQ(find_builtin_tab("Telemetry"), nullptr);
}

}  // namespace
}  // namespace korvane::kvl
