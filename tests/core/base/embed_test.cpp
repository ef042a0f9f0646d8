#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "embedded/embedded_file.h"

namespace korvane {
std::span<const EmbeddedFile> embedded_test_files();
}

TEST(Embed, CarriesTheFileByteForByte) {
    auto files = korvane::embedded_test_files();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].name, "tests/core/base/CMakeLists.txt");
    std::ifstream in(KORVANE_SOURCE_DIR "/tests/core/base/CMakeLists.txt", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(files[0].text(), ss.str());
}
