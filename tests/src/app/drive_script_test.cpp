#include "app/drive_script.h"

#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace korvane {
namespace {

TEST(DriveScript, ReadsStepsInOrder) {
    const auto steps = parse_drive_script(" 0.5 shot /tmp/a b.png; 2.6 click START;;5 screen ANALYSIS ; 5 report ; 6 quit");
    ASSERT_TRUE(steps) << steps.error();
    ASSERT_EQ(steps->size(), 5u);
    EXPECT_EQ((*steps)[0].kind, DriveStep::Kind::Shot);
    EXPECT_DOUBLE_EQ((*steps)[0].at, 0.5);
    EXPECT_EQ((*steps)[0].argument, "/tmp/a b.png");
    EXPECT_EQ((*steps)[1].kind, DriveStep::Kind::Click);
    EXPECT_EQ((*steps)[1].argument, "START");
    EXPECT_EQ((*steps)[2].argument, "ANALYSIS");
    EXPECT_EQ((*steps)[3].kind, DriveStep::Kind::Report);
    EXPECT_EQ((*steps)[4].kind, DriveStep::Kind::Quit);
    EXPECT_TRUE(parse_drive_script("")->empty());
}

TEST(DriveScript, KeysAndTextForTheFields) {
    const auto steps = parse_drive_script("1 click OVER THE LAP; 1.5 key shift+Tab; 2 type 27.5 psi; 3 key q");
    ASSERT_TRUE(steps) << steps.error();
    ASSERT_EQ(steps->size(), 4u);
    EXPECT_EQ((*steps)[0].argument, "OVER THE LAP");  // a caption may hold blanks
    EXPECT_EQ((*steps)[1].kind, DriveStep::Kind::Key);
    EXPECT_EQ((*steps)[1].key.key, GLFW_KEY_TAB);
    EXPECT_TRUE((*steps)[1].key.shift);
    EXPECT_EQ((*steps)[2].kind, DriveStep::Kind::Type);
    EXPECT_EQ((*steps)[2].argument, "27.5 psi");
    EXPECT_EQ((*steps)[2].describe(), "type 27.5 psi");
    EXPECT_EQ((*steps)[3].key.key, GLFW_KEY_Q);

    const struct {
        const char* name;
        int key;
        bool ctrl, shift, alt;
    } keys[] = {
        {"Enter", GLFW_KEY_ENTER, false, false, false},   {"escape", GLFW_KEY_ESCAPE, false, false, false},
        {"Ctrl+Alt+Delete", GLFW_KEY_DELETE, true, false, true}, {"PageDown", GLFW_KEY_PAGE_DOWN, false, false, false},
        {"Up", GLFW_KEY_UP, false, false, false},          {"7", GLFW_KEY_7, false, false, false},
        {"Ctrl+Z", GLFW_KEY_Z, true, false, false},
    };
    for (const auto& k : keys) {
        const auto key = parse_drive_key(k.name);
        ASSERT_TRUE(key) << k.name;
        EXPECT_EQ(key->key, k.key) << k.name;
        EXPECT_EQ(key->ctrl, k.ctrl) << k.name;
        EXPECT_EQ(key->shift, k.shift) << k.name;
        EXPECT_EQ(key->alt, k.alt) << k.name;
    }
    for (const char* bad : {"", "Ctrl+", "Hyper", "F13", "ab", "Shift"}) EXPECT_FALSE(parse_drive_key(bad)) << bad;
}

TEST(DriveScript, AClickCanNameTheNthControlOfACaption) {
    const auto steps = parse_drive_script("1 click 2nd 3 · 1:37.356; 2 click 1st LIVE; 3 click 12th X; 4 click 0th A; "
                                          "5 click 2nd; 6 click 3 · 1:37.356; 7 click 2ndary");
    ASSERT_TRUE(steps) << steps.error();
    struct Want {
        std::size_t nth;
        const char* caption;
    };
    const Want want[] = {{1, "3 · 1:37.356"}, {0, "LIVE"}, {11, "X"}, {0, "0th A"}, {0, "2nd"}, {0, "3 · 1:37.356"},
                         {0, "2ndary"}};
    ASSERT_EQ(steps->size(), std::size(want));
    for (std::size_t i = 0; i < steps->size(); ++i) {
        EXPECT_EQ((*steps)[i].nth, want[i].nth) << i;
        EXPECT_EQ((*steps)[i].argument, want[i].caption) << i;
    }
    EXPECT_EQ((*steps)[0].describe(), "click 2nd 3 · 1:37.356");
    EXPECT_EQ((*steps)[1].describe(), "click LIVE");
    EXPECT_EQ(drive_ordinal(3), "3rd");
    EXPECT_EQ(drive_ordinal(12), "12th");
    EXPECT_EQ(drive_ordinal(22), "22nd");
}

TEST(DriveScript, RejectsWhatItCannotPlay) {
    for (const char* bad : {"shot", "x shot a.png", "-1 report", "1 dance", "1 click", "2 report; 1 report",
                            "1e9 report", "nan report", "1 key", "1 key Hyper", "1 type"}) {
        EXPECT_FALSE(parse_drive_script(bad)) << bad;
    }
}

}  // namespace
}  // namespace korvane
