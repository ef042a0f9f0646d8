#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <future>
#include <string>

#include "platform/named_mapping.h"
#include "platform/named_page.h"
#include "platform/shared_folder.h"
#include "support/temp_folder.h"

namespace korvane::platform {
namespace {

using korvane::testing::TempFolder;

TEST(SharedFolder, DefaultsToDevShmAndFollowsTheVariable) {
    auto none = [](std::string_view) -> std::optional<std::string> { return std::nullopt; };
    EXPECT_EQ(shared_memory_folder(none), std::filesystem::path("/dev/shm"));
    auto set = [](std::string_view n) -> std::optional<std::string> {
        if (n == "KORVANE_SHM_DIR") return std::string("/tmp/pages");
        return std::nullopt;
    };
    EXPECT_EQ(shared_memory_folder(set), std::filesystem::path("/tmp/pages"));
}

TEST(SharedFolder, MappingNamesStayInsideTheFolder) {
    EXPECT_TRUE(is_valid_mapping_name("acpmf_physics"));
    EXPECT_TRUE(is_valid_mapping_name("AcTools.CSP.Limited.QEVA.v1"));
    for (std::string_view bad : {"", ".", "..", "../etc/passwd", "a/b", "Local\\acpmf_static", "a b",
                                 "name\n"}) {
        EXPECT_FALSE(is_valid_mapping_name(bad)) << bad;
    }
    EXPECT_FALSE(is_valid_mapping_name(std::string(129, 'a')));
}

TEST(NamedPage, ReadsWhatAnotherMappingWrites) {
    TempFolder dir;
    auto writer = create_named_mapping(dir.path(), "page_a", 64);
    ASSERT_TRUE(writer) << writer.error();
    auto page = open_named_page(dir.path(), "page_a");
    ASSERT_TRUE(page) << page.error();
    EXPECT_EQ(page->size(), 64u);
    EXPECT_EQ(page->bytes()[10], std::byte{0});  // a new mapping starts zeroed

    std::memcpy(writer->bytes().data() + 10, "hello", 5);
    EXPECT_EQ(std::memcmp(page->bytes().data() + 10, "hello", 5), 0);
}

TEST(NamedPage, KnowsWhenItsNameLeadsToAnotherFile) {
    TempFolder dir;
    dir.write("page_b", "abcd");
    auto page = open_named_page(dir.path(), "page_b");
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->is_current());
    dir.write("page_b", "wxyz");  // rewritten in place: the same file
    EXPECT_TRUE(page->is_current());
    std::filesystem::remove(dir.path() / "page_b");
    EXPECT_FALSE(page->is_current());
    dir.write("page_b", "new!");
    EXPECT_FALSE(page->is_current());
    EXPECT_EQ(page->bytes()[0], std::byte{'w'});  // the old bytes stay readable
}

TEST(NamedPage, MissingEmptyOrBadNamesAreErrors) {
    TempFolder dir;
    auto missing = open_named_page(dir.path(), "acpmf_static");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), "acpmf_static is not published");

    dir.write("empty_page", "");
    EXPECT_FALSE(open_named_page(dir.path(), "empty_page"));

    std::filesystem::create_directories(dir.path() / "a_folder");
    EXPECT_FALSE(open_named_page(dir.path(), "a_folder"));

    EXPECT_FALSE(open_named_page(dir.path(), "../x"));
}

// Any local user can put a pipe under a page's name; opening it for reading would wait for
// a writer for good.
TEST(NamedPage, APipeOrALinkUnderThePageNameIsRefusedWithoutWaiting) {
    TempFolder dir;
    const auto pipe = dir.path() / "acpmf_physics";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    auto opening = std::async(std::launch::async, [&] { return open_named_page(dir.path(), "acpmf_physics"); });
    if (opening.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        const int unblock = ::open(pipe.c_str(), O_WRONLY);  // lets the stuck open return
        opening.wait();
        ::close(unblock);
        FAIL() << "opening a pipe as a page waited for a writer";
    }
    auto page = opening.get();
    ASSERT_FALSE(page);
    EXPECT_EQ(page.error(), "acpmf_physics is not a shared page");

    dir.write("real", "abcd");
    std::filesystem::create_symlink(dir.path() / "real", dir.path() / "acpmf_static");
    auto linked = open_named_page(dir.path(), "acpmf_static");
    ASSERT_FALSE(linked);
    EXPECT_EQ(linked.error(), "acpmf_static is not a shared page");
}

TEST(NamedPage, KnowsWhenItsFileWasCutShort) {
    TempFolder dir;
    dir.write("page_c", std::string(64, 'x'));
    auto page = open_named_page(dir.path(), "page_c");
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->is_whole());
    std::filesystem::resize_file(dir.path() / "page_c", 100);  // grown: every mapped byte is still there
    EXPECT_TRUE(page->is_whole());
    std::filesystem::resize_file(dir.path() / "page_c", 63);
    EXPECT_FALSE(page->is_whole());
    NamedPage moved = std::move(*page);
    EXPECT_FALSE(moved.is_whole());
    EXPECT_FALSE(page->is_whole());  // the moved-from view holds nothing
}

TEST(NamedMapping, KeepsTheBytesAndSizeOfAnExistingLargerFile) {
    TempFolder dir;
    dir.write("frame", std::string(4096, 'x'));
    auto mapping = create_named_mapping(dir.path(), "frame", 100);
    ASSERT_TRUE(mapping) << mapping.error();
    EXPECT_EQ(mapping->size(), 100u);
    EXPECT_EQ(mapping->bytes()[0], std::byte{'x'});
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "frame"), 4096u);
}

TEST(NamedMapping, CreatesTheFolderAndGrowsASmallFile) {
    TempFolder dir;
    const auto folder = dir.path() / "deep" / "er";
    auto mapping = create_named_mapping(folder, "frame", 2484);
    ASSERT_TRUE(mapping) << mapping.error();
    EXPECT_EQ(std::filesystem::file_size(folder / "frame"), 2484u);

    dir.write("small", "ab");
    auto grown = create_named_mapping(dir.path(), "small", 10);
    ASSERT_TRUE(grown);
    EXPECT_EQ(grown->bytes()[1], std::byte{'b'});
    EXPECT_EQ(grown->bytes()[9], std::byte{0});
}

TEST(NamedMapping, RefusesWhatCannotBeAMapping) {
    TempFolder dir;
    EXPECT_FALSE(create_named_mapping(dir.path(), "../escape", 10));
    EXPECT_FALSE(create_named_mapping(dir.path(), "zero", 0));
    dir.write("file_not_folder", "x");
    EXPECT_FALSE(create_named_mapping(dir.path() / "file_not_folder", "frame", 10));
    std::filesystem::create_directories(dir.path() / "frame_dir");
    EXPECT_FALSE(create_named_mapping(dir.path(), "frame_dir", 10));
    ASSERT_EQ(::mkfifo((dir.path() / "frame_pipe").c_str(), 0600), 0);
    EXPECT_FALSE(create_named_mapping(dir.path(), "frame_pipe", 10));
    std::filesystem::create_symlink(dir.path() / "elsewhere", dir.path() / "frame_link");
    EXPECT_FALSE(create_named_mapping(dir.path(), "frame_link", 10));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "elsewhere"));  // not made through the link
}

TEST(NamedMapping, CloseAndMoveLeaveOneOwner) {
    TempFolder dir;
    auto first = create_named_mapping(dir.path(), "m", 8);
    ASSERT_TRUE(first);
    NamedMapping moved = std::move(*first);
    EXPECT_FALSE(first->is_open());
    EXPECT_TRUE(moved.is_open());
    moved.close();
    EXPECT_FALSE(moved.is_open());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "m"));
}

}  // namespace
}  // namespace korvane::platform
