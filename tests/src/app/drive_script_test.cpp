#include "app/drive_script.h"

#include <gtest/gtest.h>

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

TEST(DriveScript, RejectsWhatItCannotPlay) {
    for (const char* bad : {"shot", "x shot a.png", "-1 report", "1 dance", "1 click", "2 report; 1 report",
                            "1e9 report", "nan report"}) {
        EXPECT_FALSE(parse_drive_script(bad)) << bad;
    }
}

}  // namespace
}  // namespace korvane
