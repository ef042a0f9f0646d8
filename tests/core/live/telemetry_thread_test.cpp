#include "live/telemetry_source.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "live_fixtures.h"
#include "support/environment.h"
#include "platform/thread_name.h"

namespace korvane {
namespace {

// What the repaint callback saw: it runs on the source thread after every pass.
struct RepaintLog {
    std::mutex mutex;
    std::string thread_name;
    int calls = 0;
};

bool thread_running(const std::string& name) {
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string line;
        if (std::getline(comm, line) && line == name) return true;
    }
    return false;
}

class TelemetryThread : public ::testing::Test {
protected:
    void SetUp() override {
        testing::set_environment("HOME", home_.path().string());
        testing::set_environment("XDG_CONFIG_HOME", std::nullopt);
        testing::set_environment("KORVANE_SHM_DIR", (home_.path() / "shm").string());
    }
    testing::TempFolder home_;
};

TEST_F(TelemetryThread, TheDemoThreadIsNamedAndPublishesReadingsAtOnce) {
    auto log = std::make_shared<RepaintLog>();
    const auto started = std::chrono::steady_clock::now();
    auto live = start_telemetry_source(
        [log] {
            std::lock_guard lock(log->mutex);
            if (log->calls++ == 0) log->thread_name = platform::current_thread_name();
        },
        "assetto_corsa", true);
    ASSERT_NE(live, nullptr);

    bool published = false;
    while (!published && std::chrono::steady_clock::now() - started < std::chrono::seconds(5)) {
        {
            std::lock_guard lock(live->mutex);
            published = live->newest.has_value() && !live->samples.empty();
        }
        if (!published) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    RecordProperty("first_reading_ms", static_cast<int>(waited.count()));
    ASSERT_TRUE(published);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    {
        std::lock_guard lock(log->mutex);
        EXPECT_EQ(log->thread_name, "demo");
        EXPECT_GE(log->calls, 2);
    }
    {
        std::lock_guard lock(live->mutex);
        EXPECT_TRUE(live->demo);
        EXPECT_FALSE(live->saving);
        EXPECT_EQ(live->newest->fixed.car_model, "demo_gt3");
        EXPECT_GE(live->samples.size(), 2u);
        EXPECT_FALSE(live->panel_mapping_problem.has_value());  // the panel's frame is written too
    }
}

TEST_F(TelemetryThread, TheGameThreadIsNamedAndWaitsQuietlyForTheGame) {
    auto log = std::make_shared<RepaintLog>();
    auto live = start_telemetry_source(
        [log] {
            std::lock_guard lock(log->mutex);
            if (log->calls++ == 0) log->thread_name = platform::current_thread_name();
        },
        "no_such_game", false);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    {
        std::lock_guard lock(log->mutex);
        EXPECT_EQ(log->calls, 0);  // nothing read, nothing to draw
    }
    EXPECT_TRUE(thread_running("telemetry"));
    {
        std::lock_guard lock(live->mutex);
        EXPECT_FALSE(live->newest.has_value());
        EXPECT_FALSE(live->quiet_for.has_value());  // no data yet: no quiet time either
        EXPECT_TRUE(live->saving);
    }
}

TEST(TelemetryBeat, PassesKeepASteadyBeatAndResumeAfterFallingBehind) {
    using namespace std::chrono_literals;
    const auto t0 = std::chrono::steady_clock::time_point{} + 100s;
    struct Case {
        const char* what;
        std::chrono::steady_clock::duration now_after_due;
        std::chrono::steady_clock::duration next_after_due;
    };
    const Case cases[] = {
        {"a quick pass", 1ms, 16ms},
        {"a pass that took most of the period", 15ms, 16ms},
        {"a late pass runs the next at once", 20ms, 16ms},
        {"a whole period behind still catches up", 32ms, 16ms},
        {"far behind: the beat starts again", 500ms, 500ms},
    };
    for (const Case& c : cases)
        EXPECT_EQ(next_pass_at(t0, 16ms, t0 + c.now_after_due) - t0, c.next_after_due) << c.what;
}

}  // namespace
}  // namespace korvane
