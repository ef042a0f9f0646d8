#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>
#include <string>

#include "platform/files.h"
#include "support/temp_folder.h"

namespace korvane::platform {
namespace {

using korvane::testing::TempFolder;

TEST(ReadPlainFile, ReadsPlainFilesUpToTheLimitOnly) {
    TempFolder dir;
    dir.write("ten", "0123456789");
    dir.write("empty", "");
    std::filesystem::create_directories(dir.path() / "folder");
    ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink(dir.path() / "ten", dir.path() / "link");

    const struct {
        const char* name;
        std::filesystem::path path;
        std::size_t limit;
        std::optional<std::string> bytes;
        PlainFileFault fault;
    } cases[] = {
        {"at the limit", dir.path() / "ten", 10, "0123456789", {}},
        {"over the limit", dir.path() / "ten", 9, std::nullopt, PlainFileFault::TooLarge},
        {"empty", dir.path() / "empty", 0, "", {}},
        {"through a link", dir.path() / "link", 10, "0123456789", {}},
        {"missing", dir.path() / "none", 10, std::nullopt, PlainFileFault::Missing},
        {"folder", dir.path() / "folder", 10, std::nullopt, PlainFileFault::Folder},
        {"pipe", dir.path() / "pipe", 10, std::nullopt, PlainFileFault::NotPlain},
        {"device", "/dev/zero", 10, std::nullopt, PlainFileFault::NotPlain},
    };
    for (const auto& c : cases) {
        const auto got = read_plain_file(c.path, c.limit);  // a pipe is refused, not waited on
        if (c.bytes) {
            ASSERT_TRUE(got) << c.name;
            EXPECT_EQ(*got, *c.bytes) << c.name;
        } else {
            ASSERT_FALSE(got) << c.name;
            EXPECT_EQ(got.error().fault, c.fault) << c.name;
        }
    }
}

}  // namespace
}  // namespace korvane::platform
