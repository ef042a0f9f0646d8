// The update manifest, the check's outcome, and installing a build over a program file in
// a temp folder (never over the test's own binary).

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <fstream>
#include <string>

#include "modules/self_update.h"
#include "net/sha256.h"
#include "support/http_server.h"
#include "support/program_bytes.h"
#include "support/temp_folder.h"

namespace korvane {
namespace {

using testing::LoopbackServer;
using testing::Reply;

TEST(Manifest, Reading) {
    struct Case {
        std::string name;
        std::string text;
        std::string error;  // empty: reads
    };
    const Case cases[] = {
        {"no notes", R"({"version": "0.5.0", "linux": {"url": "u", "sha256": "s", "size": 3}})", ""},
        {"unknown keys", R"({"version": "0.5.0", "channel": "beta", "windows": {"url": "u", "sha256": "s", "x": 1}})", ""},
        {"array", R"(["0.5.0", "n", null, ["u", "s"]])", ""},
        {"no version", R"({"notes": "n"})", "missing field `version`"},
        {"no sha256", R"({"version": "0.5.0", "linux": {"url": "u"}})", "missing field `sha256`"},
        {"bad size", R"({"version": "0.5.0", "linux": {"url": "u", "sha256": "s", "size": -1}})", "`size`"},
        {"a key twice", R"({"version": "0.5.0", "version": "0.6.0"})", "duplicate field `version`"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = read_manifest(c.text);
        if (c.error.empty()) {
            EXPECT_TRUE(got) << got.error();
        } else {
            ASSERT_FALSE(got);
            EXPECT_NE(got.error().find(c.error), std::string::npos) << got.error();
        }
    }
    const auto m = read_manifest(R"({"version": "0.5.0", "windows": {"url": "u", "sha256": "s"}, "linux": null})");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->notes, "");
    EXPECT_FALSE(m->linux_build);
    EXPECT_EQ(m->windows_build, (Download{"u", "s", 0}));
}

TEST(UpdateCheckOutcome, NewerOnlyForAHigherVersionWithThisSystemsBuild) {
    using State = UpdateCheck::State;
    struct Case {
        std::string version;
        std::string entries;
        State state;
    };
#ifdef _WIN32
    const std::string here_key = "windows", other_key = "linux";
#else
    const std::string here_key = "linux", other_key = "windows";
#endif
    const std::string here = "\"" + here_key + R"(": {"url": "u", "sha256": "s"})";
    const std::string other = "\"" + other_key + R"(": {"url": "u", "sha256": "s"})";
    const Case cases[] = {
        {"0.4.8", here, State::NothingNewer},     {"0.4.7", here, State::NothingNewer},
        {"0.4.10", here, State::Newer},           {"v0.4.9", here, State::Newer},
        {"0.4.9-rc1", here, State::Newer},        {"0.4.8.1", here, State::NothingNewer},
        {"0.5.0", other, State::NothingNewer},    {"0.5.0", "\"" + here_key + "\": null", State::NothingNewer},
        {"1.0.0", here + ", " + other, State::Newer},
    };
    for (const Case& c : cases) {
        const std::string text = R"({"version": ")" + c.version + R"(", )" + c.entries + "}";
        const UpdateCheck got = update_check_outcome(text);
        EXPECT_EQ(got.state, c.state) << text;
        EXPECT_EQ(got.manifest.has_value(), c.state == State::Newer) << text;
    }
    const UpdateCheck failed = update_check_outcome(std::unexpected(std::string("could not reach x: y")));
    EXPECT_EQ(failed.state, State::Failed);
    EXPECT_EQ(failed.error, "could not reach x: y");
    const UpdateCheck unreadable = update_check_outcome(std::string("{}"));
    EXPECT_EQ(unreadable.error, "the update manifest is not readable: missing field `version`");
}

class InstallUpdate : public ::testing::Test {
protected:
    InstallUpdate()
        : server([this](const std::string&) {
              Reply r{status, build};
              r.endless = endless;
              return r;
          }),
          program(tmp.path() / "korvane"),
          downloading(tmp.path() / "korvane.downloading"),
          previous(tmp.path() / "korvane.previous") {
        testing::write_file(program, "old build");
#ifndef _WIN32
        ::chmod(program.c_str(), 0751);
#endif
    }

    Download offer(std::string sha256) const { return {server.base() + "/b.bin", std::move(sha256), 0}; }

    testing::TempFolder tmp;
    int status = 200;
    bool endless = false;
    std::string build = testing::platform_build("new build");
    LoopbackServer server;
    std::filesystem::path program, downloading, previous;
};

TEST_F(InstallUpdate, AMismatchTouchesNothing) {
    const std::string published = sha256_hex("something else") + " ";
    const auto got = install_update(offer(published), program, {});
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error(), "the download does not match its checksum — expected " + published + ", got " +
                               sha256_hex(build));
    EXPECT_EQ(testing::read_file(program), "old build");
    EXPECT_FALSE(std::filesystem::exists(downloading));
    EXPECT_FALSE(std::filesystem::exists(previous));
}

TEST_F(InstallUpdate, TheNewBuildTakesThePlaceOfTheOldWithItsPermissions) {
    std::string upper = sha256_hex(build);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto got = install_update(offer(upper + " "), program, {});
    ASSERT_TRUE(got) << got.error();
    EXPECT_EQ(*got, "done — restart to use it (" + program.string() + ")");
    EXPECT_EQ(testing::read_file(program), build);
    EXPECT_EQ(testing::read_file(previous), "old build");
    EXPECT_FALSE(std::filesystem::exists(downloading));
#ifndef _WIN32
    struct stat info {};
    ASSERT_EQ(::stat(program.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0751u);
#endif

    const std::string first = build;
    build = testing::platform_build("newer build");
    ASSERT_TRUE(install_update(offer(sha256_hex(build)), program, {}));
    EXPECT_EQ(testing::read_file(program), build);
    EXPECT_EQ(testing::read_file(previous), first);
}

TEST_F(InstallUpdate, AFailedSwapPutsTheOldBuildBack) {
    // Moving the old build aside works; moving the new one in fails.
    ProgramMove refuse_the_new_build = [](const std::filesystem::path& from, const std::filesystem::path& to)
        -> std::expected<void, std::string> {
        if (from.extension() == ".downloading") return std::unexpected(std::string("Text file busy"));
        return platform::move_program_file(from, to);
    };
    const auto got = install_update(offer(sha256_hex(build)), program, {}, refuse_the_new_build);
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error(), "could not put the new build in place: Text file busy");
    EXPECT_EQ(testing::read_file(program), "old build");
    EXPECT_FALSE(std::filesystem::exists(previous));
    EXPECT_EQ(testing::read_file(downloading), build);
}

TEST_F(InstallUpdate, AFolderThatCannotTakeTheDownloadIsNamed) {
    tmp.write("korvane.downloading/in-the-way", "");
    const auto got = install_update(offer(sha256_hex(build)), program, {});
    ASSERT_FALSE(got);
#ifdef _WIN32
    const std::string folder_refused = "Permission denied";
#else
    const std::string folder_refused = "Is a directory";
#endif
    EXPECT_EQ(got.error(), "could not write " + downloading.string() + ": " + folder_refused);
    EXPECT_EQ(testing::read_file(program), "old build");
    EXPECT_FALSE(std::filesystem::exists(previous));
}

TEST_F(InstallUpdate, RequestFailuresAndAnUnknownProgramTouchNothing) {
    status = 404;
    auto got = install_update(offer(sha256_hex(build)), program, {});
    EXPECT_EQ(got.error(), "the download answered 404 Not Found");
    got = install_update({"http://127.0.0.1:9/b.bin", sha256_hex(build), 0}, program, {});
    EXPECT_TRUE(got.error().starts_with("could not reach the download: ")) << got.error();
    got = install_update(offer(sha256_hex(build)), {}, {});
    EXPECT_TRUE(got.error().starts_with("cannot tell where this program is: ")) << got.error();
    EXPECT_EQ(testing::read_file(program), "old build");
    EXPECT_FALSE(std::filesystem::exists(downloading));
}

// A 42-byte "502 Bad Gateway" page with its right checksum replaced the program, which then
// said "done". The checksum says the site meant the bytes, not that they are a program.
TEST_F(InstallUpdate, ADownloadThatIsNotAProgramForThisSystemTouchesNothing) {
    struct Case {
        std::string name;
        std::string bytes;
        std::string error;
    };
    const std::string not_ours = std::string("the download is not a ") + std::string(platform_label()) + " " +
#if defined(__aarch64__) || defined(_M_ARM64)
                                 "ARM64 program";
#else
                                 "x86-64 program";
#endif
    const std::string page = "<html><body>502 Bad Gateway</body></html>\n";
    const Case cases[] = {
        {"an error page", page, "the download is not a program: 42 bytes is too small to be one"},
        {"a large page", page + std::string(k_min_build_bytes, ' '), not_ours},
        {"another machine", testing::elf_build("arm", 40), not_ours},
        {"32-bit", [] { std::string b = testing::elf_build("x"); b[4] = 1; return b; }(), not_ours},
#ifdef _WIN32
        {"the other system", testing::elf_build("linux"), not_ours},
#else
        {"the other system", testing::pe_build("windows"), not_ours},
#endif
    };
    ASSERT_EQ(page.size(), 42u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build = c.bytes;
        const auto got = install_update(offer(sha256_hex(build)), program, {});
        ASSERT_FALSE(got);
        EXPECT_EQ(got.error(), c.error);
        EXPECT_EQ(testing::read_file(program), "old build");
        EXPECT_FALSE(std::filesystem::exists(downloading));
        EXPECT_FALSE(std::filesystem::exists(previous));
    }
}

#ifndef _WIN32
// The peak of the process's resident memory since the last reset, in bytes.
std::uint64_t resident_peak() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) return std::stoull(line.substr(6)) * 1024;
    }
    return 0;
}

// With no size in the manifest a body may run to 256 MiB; it was held whole (and grown by
// doubling) before it was written, peaking at twice that. Now it goes to the file as it comes.
TEST_F(InstallUpdate, AnEndlessBodyGoesToTheFileAsItComes) {
    endless = true;
    build = std::string(1u << 20, 'x');
    std::ofstream("/proc/self/clear_refs") << "5";
    const std::uint64_t before = resident_peak();
    const auto got = install_update(offer(sha256_hex(build)), program, {});
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error(), "the download stopped part way: larger than 256 MiB");
    EXPECT_LT(resident_peak(), before + (64u << 20)) << "peak before " << before;
    EXPECT_EQ(testing::read_file(program), "old build");
    EXPECT_FALSE(std::filesystem::exists(downloading));
}
#endif

TEST_F(InstallUpdate, TheFetchThreadStoresItsOutcomeThenClearsTheFlag) {
    update_fetching = true;
    update_fetch_body(offer("nope"), {}, program);
    EXPECT_FALSE(update_fetching.load());
    {
        std::lock_guard guard(update_fetch_slot().lock);
        ASSERT_TRUE(update_fetch_slot().value);
        EXPECT_FALSE(update_fetch_slot().value->done);
        EXPECT_TRUE(update_fetch_slot().value->text.starts_with("the download does not match its checksum"));
    }
    update_fetch_body(offer(sha256_hex(build)), {}, program);
    std::lock_guard guard(update_fetch_slot().lock);
    EXPECT_TRUE(update_fetch_slot().value->done);
}

}  // namespace
}  // namespace korvane
