#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "storage/atomic_file.h"
#include "support/temp_folder.h"

namespace korvane {

namespace {

using testing::TempFolder;
using testing::read_file;
using testing::write_file;

namespace fs = std::filesystem;

bool has_temp_files(const fs::path& folder) {
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().ends_with(".tmp")) return true;
    return false;
}

// Two contents of equal length that differ everywhere, so a torn or mixed file shows.
std::string pattern(char c, std::size_t n) { return std::string(n, c); }

}  // namespace

TEST(WriteFileAtomically, CreatesTheFolderAndReplacesTheTarget) {
    TempFolder tmp;
    const fs::path target = tmp.path() / "a" / "b" / "config.json";
    ASSERT_TRUE(write_file_atomically(target, "first"));
    EXPECT_EQ(read_file(target), "first");
    ASSERT_TRUE(write_file_atomically(target, "second, longer"));
    EXPECT_EQ(read_file(target), "second, longer");
    ASSERT_TRUE(write_file_atomically(target, ""));
    EXPECT_EQ(read_file(target), "");
    EXPECT_FALSE(has_temp_files(target.parent_path()));
}

TEST(WriteFileAtomically, FailuresLeaveTheTargetAndNoTemporaryFile) {
    TempFolder tmp;
    // The parent is a file.
    write_file(tmp.path() / "plain", "x");
    auto r = write_file_atomically(tmp.path() / "plain" / "config.json", "new");
    ASSERT_FALSE(r);
    EXPECT_FALSE(r.error().empty());
    EXPECT_EQ(read_file(tmp.path() / "plain"), "x");

    // The target is a folder that holds something: the rename fails.
    fs::create_directories(tmp.path() / "busy" / "inside");
    r = write_file_atomically(tmp.path() / "busy", "new");
    ASSERT_FALSE(r);
    EXPECT_TRUE(fs::is_directory(tmp.path() / "busy" / "inside"));
    EXPECT_FALSE(has_temp_files(tmp.path()));

    // The temporary file cannot be made: the existing target keeps its bytes.
    const fs::path target = tmp.path() / "config.json";
    write_file(target, "old bytes");
    const fs::path blocker = tmp.path() / (".config.json." + std::to_string(::getpid()) + ".tmp");
    fs::create_directories(blocker / "inside");
    r = write_file_atomically(target, "new bytes");
    ASSERT_FALSE(r);
    EXPECT_EQ(read_file(target), "old bytes");
}

TEST(WriteFileAtomically, ThreadsWritingAtOnceNeverMixTheirBytes) {
    TempFolder tmp;
    const fs::path target = tmp.path() / "shared.json";
    const std::string a = pattern('a', 200'000);
    const std::string b = pattern('b', 200'000);
    ASSERT_TRUE(write_file_atomically(target, a));

    std::vector<std::thread> writers;
    std::atomic<int> failures{0};
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i)
                if (!write_file_atomically(target, (t + i) % 2 ? a : b)) ++failures;
        });
    }
    bool torn = false;
    for (int i = 0; i < 200; ++i) {
        const std::string now = read_file(target);
        if (now != a && now != b) torn = true;
    }
    for (auto& w : writers) w.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_FALSE(torn);
    const std::string last = read_file(target);
    EXPECT_TRUE(last == a || last == b);
    EXPECT_FALSE(has_temp_files(tmp.path()));
}

TEST(WriteFileAtomically, AKilledWriterLeavesTheOldOrTheNewFile) {
    TempFolder tmp;
    const fs::path target = tmp.path() / "config.json";
    const std::string a = pattern('a', 1 << 20);
    const std::string b = pattern('b', 1 << 20);
    ASSERT_TRUE(write_file_atomically(target, a));

    for (int round = 0; round < 20; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) (void)write_file_atomically(target, i % 2 ? a : b);
        }
        ::usleep(static_cast<useconds_t>(2000 + round * 700));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string now = read_file(target);
        ASSERT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
    }
}

TEST(ReadFileBounded, ReadsUpToTheLimitAndRefusesMore) {
    TempFolder tmp;
    write_file(tmp.path() / "f", std::string(100, 'x'));
    EXPECT_EQ(read_file_bounded(tmp.path() / "f", 100).value(), std::string(100, 'x'));
    EXPECT_FALSE(read_file_bounded(tmp.path() / "f", 99));
    EXPECT_FALSE(read_file_bounded(tmp.path() / "missing", 100));
    EXPECT_FALSE(read_file_bounded(tmp.path(), 100));
    ASSERT_EQ(::mkfifo((tmp.path() / "pipe").c_str(), 0600), 0);
    EXPECT_FALSE(read_file_bounded(tmp.path() / "pipe", 100));  // refused, not waited on
}

}  // namespace korvane
