#include "base/version.h"

#include <gtest/gtest.h>

TEST(Version, LineNamesProgramAndCore) {
    EXPECT_EQ(korvane::version_line(), "Korvane 0.4.8 (core 0.4.8)");
}

TEST(ParseVersion, ReadsThreeNumbersAndForgivesTheRest) {
    using korvane::VersionNumber;
    const struct {
        const char* text;
        VersionNumber version;
    } cases[] = {
        {"0.4.8", {0, 4, 8}},
        {"  v1.2.3\n", {1, 2, 3}},
        {"vv2.0", {2, 0, 0}},
        {"V1.2", {0, 2, 0}},  // only lower-case "v" is dropped
        {"1.2.3-beta.4", {1, 2, 3}},
        {"1.2.3.4", {1, 2, 3}},
        {"+1.+2.+3", {1, 2, 3}},
        {"1.x.3", {1, 0, 3}},
        {"1..3", {1, 0, 3}},
        {"1.2", {1, 2, 0}},
        {"-1.2", {0, 0, 0}},
        {"", {0, 0, 0}},
        {"1 .2", {0, 2, 0}},
        {"4294967295.4294967296.1", {4294967295u, 0, 1}},
        {"++1", {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const VersionNumber v = korvane::parse_version(c.text);
        EXPECT_EQ(v, c.version) << c.text << " → " << v.major << "." << v.minor << "." << v.patch;
    }
    EXPECT_GT(korvane::parse_version("0.4.10"), korvane::parse_version("0.4.9"));
    EXPECT_LT(korvane::parse_version("0.9.9"), korvane::parse_version("1.0.0"));
}
