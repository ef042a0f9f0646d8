#include "app/start_flags.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace korvane {
namespace {

using Args = std::vector<std::string_view>;

TEST(StartFlags, VersionIsFoundAnywhereButOnlyAsAWholeArgument) {
    EXPECT_TRUE(asks_for_version(Args{"korvane", "--version"}));
    EXPECT_TRUE(asks_for_version(Args{"korvane", "-V"}));
    EXPECT_TRUE(asks_for_version(Args{"korvane", "--demo", "--version"}));
    for (std::string_view near_miss : {"-v", "--VERSION", "--version ", "--version=1", "-VV"}) {
        EXPECT_FALSE(asks_for_version(Args{"korvane", near_miss})) << near_miss;
    }
}

TEST(StartFlags, EachFlagOnlyWhenSpelledExactly) {
    struct Case {
        Args args;
        bool demo, framed, windowed;
    };
    const std::vector<Case> cases = {
        {{"korvane"}, false, false, false},
        {{"korvane", "--demo"}, true, false, false},
        {{"korvane", "--framed", "--windowed"}, false, true, true},
        {{"korvane", "--demo=1", "--windowed ", "--Framed", "-d"}, false, false, false},
        {{"korvane", "x", "--windowed", "--windowed"}, false, false, true},
    };
    for (const auto& c : cases) {
        const StartFlags f = read_start_flags(c.args);
        EXPECT_EQ(f.demo, c.demo);
        EXPECT_EQ(f.framed, c.framed);
        EXPECT_EQ(f.windowed, c.windowed);
    }
}

}  // namespace
}  // namespace korvane
