#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <thread>

#include "support/temp_folder.h"
#include "games/ac_reader.h"
#include "games/processes.h"
#include "page_writer.h"
#include "platform/named_mapping.h"

extern char** environ;

namespace korvane::games {
namespace {

using namespace std::chrono_literals;

constexpr const char* k_publish_variable = "KORVANE_TEST_PUBLISH_DIR";

void copy_into(platform::NamedMapping& mapping, const testing::PageWriter& page) {
    std::memcpy(mapping.bytes().data(), page.bytes().data(), page.size());
}

// Run as a separate process (this test program started again under the name
// acs.exe): publishes the game's pages the way the game does, rewriting them in
// place, until it is stopped or a minute has passed.
[[noreturn]] void publish_pages(const char* folder) {
    auto physics = platform::create_named_mapping(folder, "acpmf_physics", 2048);
    auto graphics = platform::create_named_mapping(folder, "acpmf_graphics", 2048);
    auto statics = platform::create_named_mapping(folder, "acpmf_static", 2048);
    if (!physics || !graphics || !statics) _exit(2);
    copy_into(*statics, testing::ac_static_page());
    for (int step = 0; step < 12000; ++step) {
        copy_into(*physics, testing::ac_physics_page(step));
        copy_into(*graphics, testing::ac_graphics_page(step / 50));
        std::this_thread::sleep_for(5ms);
    }
    _exit(0);
}

// Decides before the tests start whether this process is the publisher.
[[maybe_unused]] const bool k_is_publisher = [] {
    if (const char* folder = std::getenv(k_publish_variable)) publish_pages(folder);
    return false;
}();

template <typename F>
bool eventually(F&& condition, std::chrono::milliseconds limit = 5000ms) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (condition()) return true;
        std::this_thread::sleep_for(10ms);
    }
    return condition();
}

class Publisher {
public:
    explicit Publisher(const std::filesystem::path& folder) {
        std::string self = "/proc/self/exe";
        // Wine shows the Windows path of the game as argv[0].
        std::string name = "C:\\Steam\\steamapps\\common\\assettocorsa\\acs.exe";
        std::string filter = "--gtest_filter=-*";
        char* argv[] = {name.data(), filter.data(), nullptr};
        std::vector<std::string> env_text;
        for (char** e = environ; *e != nullptr; ++e) env_text.emplace_back(*e);
        env_text.push_back(std::string(k_publish_variable) + "=" + folder.string());
        std::vector<char*> env;
        for (auto& s : env_text) env.push_back(s.data());
        env.push_back(nullptr);
        if (posix_spawn(&pid_, self.c_str(), nullptr, nullptr, argv, env.data()) != 0) pid_ = -1;
    }
    ~Publisher() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }
    bool started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

TEST(PublishedPages, AReaderFollowsARunningGame) {
    testing::TempFolder dir;
    Publisher game(dir.path());
    ASSERT_TRUE(game.started());

    EXPECT_TRUE(eventually([] { return is_process_running("acs.exe"); }));
    EXPECT_TRUE(is_process_running("ACS.EXE"));
    EXPECT_TRUE(simulator_running());  // one walk of the list, every simulator name at once

    auto reader = make_ac_reader(dir.path());
    ASSERT_TRUE(eventually([&] { return reader->connect().has_value(); }));

    std::set<float> speeds;
    std::set<int> laps;
    int stale = 0;
    ASSERT_TRUE(eventually([&] {
        auto read = reader->read();
        if (!read) return false;
        if (!read->has_value()) return false;  // a torn copy, skipped
        const GameRead& r = **read;
        if (!r.new_data) ++stale;
        if (r.reading.fixed.car_model != "ks_mazda_mx5_cup") return false;
        speeds.insert(r.reading.car.speed_kmh);
        laps.insert(r.reading.session.completed_laps);
        return speeds.size() >= 20 && laps.size() >= 2;
    }, 10000ms)) << speeds.size() << " speeds, " << laps.size() << " lap counts";
    // Every speed seen is one the game published (180.5 + step).
    for (float s : speeds) EXPECT_EQ(s - std::floor(s), 0.5F) << s;
}

}  // namespace
}  // namespace korvane::games
