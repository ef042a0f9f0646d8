// The opening of every live screen: the detection cache, the waiting placeholder, the
// sub-tab bar and a user screen standing in a sub-tab, and when the state is locked.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "live/live_state.h"
#include "screens/live_frame.h"
#include "ui/look.h"
#include "ui/testing/headless.h"

namespace korvane {
namespace {

using ui::testing::HeadlessUi;

// Puts the process-wide hook back whatever the test did.
struct HookGuard {
    ~HookGuard() { set_user_subtab_hook({}); }
};

TEST(GameDetection, ChecksTheFourProcessesAtMostOnceASecond) {
    FakeClock clock;
    std::vector<std::string> asked;
    std::string running;
    GameDetection detection(
        [&](std::string_view exe) {
            asked.emplace_back(exe);
            return exe == running;
        },
        clock);

    EXPECT_EQ(detection.answer(), std::vector<std::string>{"the game is not running"});
    EXPECT_EQ(asked, (std::vector<std::string>{"acs.exe", "simulator.exe", "AC2-Win64-Shipping.exe", "acc.exe"}));

    running = "AC2-Win64-Shipping.exe";
    asked.clear();
    clock.advance_ms(999);
    EXPECT_EQ(detection.answer(), std::vector<std::string>{"the game is not running"}) << "the kept answer";
    EXPECT_TRUE(asked.empty());

    clock.advance_ms(1);
    EXPECT_TRUE(detection.answer().empty());
    EXPECT_EQ(asked.size(), 3u) << "the first running process ends the check";

    for (std::string exe : {"acs.exe", "simulator.exe", "acc.exe"}) {
        running = exe;
        clock.advance_ms(1000);
        EXPECT_TRUE(detection.answer().empty()) << exe;
    }
    running.clear();
    clock.advance_ms(1500);
    EXPECT_EQ(detection.answer().size(), 1u);
}

TEST(WaitingPlaceholder, DrawnBeforeTheFirstReadingAndCentred) {
    HeadlessUi ui;
    LiveState live;
    bool locked = true;
    float top = 0.0f;
    auto draw = [&] {
        top = ImGui::GetCursorScreenPos().y;
        locked = static_cast<bool>(live_screen_frame(live));
    };
    ui::active_look().text_scale = 1.32f;
    ui.frame(draw);
    EXPECT_FALSE(locked);
    const ui::DrawRecord* waiting = ui.find_text("waiting for the simulator");
    ASSERT_NE(waiting, nullptr);
    EXPECT_FLOAT_EQ(waiting->size, 18.0f) << "fixed, not scaled";
    EXPECT_EQ(waiting->colour, ui::current_theme().weak_text);
    EXPECT_GE(waiting->rect.min.y - top, 72.0f);
    const float middle = ImGui::GetIO().DisplaySize.x * 0.5f;
    EXPECT_NEAR((waiting->rect.min.x + waiting->rect.max.x) * 0.5f, middle, 12.0f);

    // The line below says what the process list said in that frame (the answer is kept for a
    // second). A simulator's process can run here: the Windows tests start one named acs.exe.
    const ui::DrawRecord* absent = ui.find_text("the game is not running");
    if (game_detection().answer().empty()) {
        EXPECT_EQ(absent, nullptr);
        GTEST_SKIP() << "a simulator's process runs on this machine";
    }
    ASSERT_NE(absent, nullptr);
    EXPECT_FLOAT_EQ(absent->size, 14.0f * 1.32f);
    EXPECT_EQ(absent->colour, ui::builtin_warning);
    EXPECT_GE(absent->rect.min.y - waiting->rect.max.y, 10.0f);
    EXPECT_NEAR((absent->rect.min.x + absent->rect.max.x) * 0.5f, middle, 12.0f);
}

TEST(LiveScreenFrame, AReadingHandsTheLockToTheScreenAndDrawsNothing) {
    HeadlessUi ui;
    LiveState live;
    live.newest = Reading{};
    bool owned = false;
    ui.frame([&] {
        std::unique_lock lock = live_screen_frame(live);
        owned = lock.owns_lock() && lock.mutex() == &live.mutex;
    });
    EXPECT_TRUE(owned);
    EXPECT_EQ(ui.find_text("waiting for the simulator"), nullptr);
    EXPECT_TRUE(live.mutex.try_lock()) << "released when the screen's lock goes";
    live.mutex.unlock();
}

TEST(LiveScreenFrame, SubTabsAboveThePlaceholderAndAClickCountsInTheSameFrame) {
    HookGuard guard;
    HeadlessUi ui;
    LiveState live;
    const std::vector<std::string> titles = {"NOW", "OVER THE LAP"};
    unsigned chosen = 0;
    std::vector<std::pair<int, std::string>> asked;  // frame, sub-tab asked for
    std::vector<std::pair<int, unsigned>> after;      // frame, index once the frame ran
    set_user_subtab_hook([&](LiveState& l, std::string_view screen, std::string_view subtab) {
        EXPECT_EQ(&l, &live);
        EXPECT_EQ(screen, "TELEMETRY");
        asked.emplace_back(ImGui::GetFrameCount(), subtab);
        return false;
    });
    LiveSubTabs tabs{"TELEMETRY", titles, &chosen};
    auto draw = [&] {
        live_screen_frame(live, &tabs);
        after.emplace_back(ImGui::GetFrameCount(), chosen);
    };
    ui.frame(draw);
    const ui::DrawRecord* now = ui.find_text("NOW");
    const ui::DrawRecord* lap = ui.find_text("OVER THE LAP");
    const ui::DrawRecord* waiting = ui.find_text("waiting for the simulator");
    ASSERT_TRUE(now && lap && waiting);
    EXPECT_LT(now->rect.max.y, waiting->rect.min.y);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.back().second, "NOW");

    ui.click(ImVec2(lap->rect.min.x + 3.0f, lap->rect.min.y + 3.0f), draw);
    EXPECT_EQ(chosen, 1u);
    ASSERT_EQ(asked.size(), after.size());
    // The frame whose click chose the tab already asks for it.
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(asked[i].first, after[i].first);
        EXPECT_EQ(asked[i].second, titles[after[i].second]) << "frame " << after[i].first;
    }
    EXPECT_NE(ui.find_text("waiting for the simulator"), nullptr);
}

TEST(LiveScreenFrame, AUserScreenInTheSubTabTakesNoLockAndNoPlaceholder) {
    HookGuard guard;
    HeadlessUi ui;
    LiveState live;  // no reading: the placeholder would be drawn without the user screen
    const std::vector<std::string> titles = {"NOW", "OVER THE LAP"};
    unsigned chosen = 1;
    std::string asked_for;
    set_user_subtab_hook([&](LiveState&, std::string_view, std::string_view subtab) {
        asked_for = subtab;
        return true;
    });
    LiveSubTabs tabs{"TELEMETRY", titles, &chosen};

    // Another thread holds the state: a frame that tried to lock it would wait until the
    // holder gives up, and the holder notes that it had to.
    std::mutex m;
    std::condition_variable cv;
    bool holding = false;
    bool done = false;
    bool gave_up = false;
    std::thread holder([&] {
        std::lock_guard state(live.mutex);
        std::unique_lock lk(m);
        holding = true;
        cv.notify_all();
        gave_up = !cv.wait_for(lk, std::chrono::seconds(10), [&] { return done; });
    });
    {
        std::unique_lock lk(m);
        cv.wait(lk, [&] { return holding; });
    }
    bool owned = true;
    ui.frame([&] { owned = static_cast<bool>(live_screen_frame(live, &tabs)); });
    {
        std::lock_guard lk(m);
        done = true;
    }
    cv.notify_all();
    holder.join();
    EXPECT_FALSE(gave_up) << "the frame waited for the state's lock";
    EXPECT_FALSE(owned);
    EXPECT_EQ(asked_for, "OVER THE LAP");
    EXPECT_EQ(ui.find_text("waiting for the simulator"), nullptr);
    EXPECT_NE(ui.find_text("NOW"), nullptr) << "the sub-tab bar is still drawn";
}

}  // namespace
}  // namespace korvane
