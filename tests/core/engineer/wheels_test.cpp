#include "engineer/wheels.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

TEST(WheelGroups, NamesInEnglish) {
    const struct {
        std::initializer_list<int> wheels;
        std::string name;
        std::string in_sentence;
    } cases[] = {
        {{}, "", ""},
        {{2}, "RL", "RL"},
        {{0, 1}, "Fronts", "fronts"},
        {{2, 3}, "Rears", "rears"},
        {{0, 2}, "Left side", "left side"},
        {{1, 3}, "Right side", "right side"},
        {{0, 1, 2, 3}, "All four", "all four"},
        {{0, 3}, "FL/RR", "FL/RR"},
        {{1, 2}, "FR/RL", "FR/RL"},
        {{1, 2, 3}, "FR/RL/RR", "FR/RL/RR"},
    };
    for (const auto& c : cases) {
        const WheelList list = wheel_list(c.wheels);
        EXPECT_EQ(name_tyre_group(list, Language::English), c.name);
        EXPECT_EQ(tyre_group_in_sentence(list, Language::English), c.in_sentence) << c.name;
    }
}

TEST(WheelGroups, RussianSentenceFormLowersTheFirstCyrillicLetter) {
    const WheelList fronts = wheel_list({0, 1});
    EXPECT_EQ(name_tyre_group(fronts, Language::Russian), "Передние");
    EXPECT_EQ(tyre_group_in_sentence(fronts, Language::Russian), "передние");
    EXPECT_EQ(tyre_group_in_sentence(wheel_list({0}), Language::Russian), "FL");
}

TEST(FramesShare, CountAndShareOfTheLap) {
    EXPECT_EQ(frames_share_text(34, 280, Language::English), "34 frames of the lap (12 %)");
    EXPECT_EQ(frames_share_text(34, 0, Language::English), "34 frames");
    EXPECT_EQ(frames_share_text(0, 280, Language::English), "0 frames of the lap (0 %)");
    EXPECT_EQ(frames_share_text(1, 8, Language::English),
              "1 frames of the lap (12 %)");  // 12.5 to even
    EXPECT_EQ(frames_share_text(600, 600, Language::English), "600 frames of the lap (100 %)");
}

}  // namespace
}  // namespace korvane
