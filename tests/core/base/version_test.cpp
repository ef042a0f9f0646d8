#include "base/version.h"

#include <gtest/gtest.h>

TEST(Version, LineNamesProgramAndCore) {
    EXPECT_EQ(korvane::version_line(), "Korvane 0.4.8 (core 0.4.8)");
}
