#include <gtest/gtest.h>

#include <chrono>

#include "platform/files.h"
#include "support/file_times.h"
#include "support/temp_folder.h"

namespace korvane::platform {
namespace {

using namespace std::chrono;

TEST(FileModifiedSeconds, WholeSecondsSince1970RoundedDownOnBothSidesOfIt) {
    testing::TempFolder tmp;
    const auto file = tmp.write("f.txt", "x");
    struct Case {
        sys_time<nanoseconds> at;
        std::int64_t seconds;
    };
    const Case cases[] = {
        {sys_days{2000y / 1 / 1} + 1500ms, 946'684'801},
        {sys_days{1970y / 1 / 1} + 0ns, 0},
        {sys_days{1970y / 1 / 1} - 500ms, -1},
        {sys_days{1969y / 7 / 20} + 20h, -14'184'000},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(testing::set_modified_time(file, c.at)) << c.seconds;
        EXPECT_EQ(file_modified_seconds(file), c.seconds);
    }
    EXPECT_FALSE(file_modified_seconds(tmp.path() / "missing"));
}

}  // namespace
}  // namespace korvane::platform
