#include <gtest/gtest.h>

#include "storage/file_name.h"

namespace korvane {

TEST(SanitizeFileName, KeepsAsciiLettersAndDigitsOnly) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"ks_ferrari_488_gt3", "ks_ferrari_488_gt3"},
        {"../x", "___x"},
        {"a/b\\c", "a_b_c"},
        {"spa 2.0", "spa_2_0"},
        {"N\xC3\xBCrburgring", "N_rburgring"},      // one "_" for a two-byte character
        {"\xE6\x97\xA5\xE6\x9C\xAC", "__"},          // two three-byte characters
        {"car\xF0\x9F\x8F\x8E", "car_"},             // one four-byte character
        {"\x80\x80", "__"},                          // stray continuation bytes: one each
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(sanitize_file_name(c.in), c.out) << c.in;
}

}  // namespace korvane
