#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "storage/replace_file.h"
#include "support/temp_folder.h"

namespace korvane {
namespace {

TEST(ReplaceFile, MakesTheFolderAndLeavesOnlyTheTarget) {
    testing::TempFolder tmp;
    const auto target = tmp.path() / "a" / "packs" / "tyres.json";
    replace_file(target, "new");
    EXPECT_EQ(testing::read_file(target), "new");
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "a" / "packs" / "tyres.writing"));
    replace_file(target, "newer");
    EXPECT_EQ(testing::read_file(target), "newer");
}

TEST(ReplaceFile, ATargetThatCannotBeReplacedKeepsItsContent) {
    testing::TempFolder tmp;
    // A folder with a file in it cannot be renamed over.
    const auto target = tmp.path() / "catalogue.json";
    tmp.write("catalogue.json/inside", "old");
    replace_file(target, "new");
    EXPECT_EQ(testing::read_file(target / "inside"), "old");
    EXPECT_EQ(testing::read_file(tmp.path() / "catalogue.writing"), "new");
    // A folder in the way of the temporary file: nothing is written at all.
    const auto other = tmp.write("modules.json", "kept");
    tmp.write("modules.writing/x", "");
    replace_file(other, "lost");
    EXPECT_EQ(testing::read_file(other), "kept");
}

TEST(ReplaceFile, TwoWritersOfOneTargetNeverMixTheirBytes) {
    testing::TempFolder tmp;
    const auto target = tmp.path() / "catalogue.json";
    const std::string a(300000, 'a');
    const std::string b(200000, 'b');
    std::vector<std::string> seen;
    std::thread first([&] {
        for (int i = 0; i < 100; ++i) replace_file(target, a);
    });
    std::thread second([&] {
        for (int i = 0; i < 100; ++i) replace_file(target, b);
    });
    for (int i = 0; i < 200; ++i) seen.push_back(testing::read_file(target));
    first.join();
    second.join();
    seen.push_back(testing::read_file(target));
    for (const std::string& s : seen) EXPECT_TRUE(s.empty() || s == a || s == b) << s.size();
}

}  // namespace
}  // namespace korvane
