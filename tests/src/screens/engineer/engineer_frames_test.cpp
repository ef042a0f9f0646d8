// The ENGINEER screen in headless frames: the placeholder under the sub-tab bar, a user
// screen standing in, each tab with no lap, one lap and the demo's laps, and the lock released.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "live/live_state.h"
#include "screens/engineer/attribution.h"
#include "screens/engineer/engineer_screen.h"
#include "screens/engineer/live_figures.h"
#include "screens/engineer/post_stint_figures.h"
#include "screens/live_frame.h"
#include "src/screens/dashboard/tests_demo_state.h"
#include "support/debrief_laps.h"
#include "ui/testing/headless.h"
#include "ui/text.h"

namespace korvane {
namespace {

using ui::testing::HeadlessUi;

const std::vector<std::vector<std::string>> k_tab_panels = {
    {"LIVE ADVICE", "DRIVING STYLE", "WHAT THE TYRES ARE DOING", "WHAT THE BRAKES ARE DOING", "THE STINT SO FAR"},
    {"WHAT TO FIX, FROM THE LAP THAT ENDED", "WHERE TO FIND THE TIME", "WHERE IT GOT WORST", "THE LAP THAT ENDED",
     "OVER THE STINT — THE CAR OR THE DRIVING", "WHAT THE CAR DID OVER THE STINT", "LAP BY LAP"},
    {"COLD PRESSURE TARGET", "NOW, PER CORNER"},
};

struct HookGuard {
    ~HookGuard() { set_user_subtab_hook({}); }
};

void expect_unlocked(LiveState& live) {
    EXPECT_TRUE(live.mutex.try_lock()) << "the lock is released";
    live.mutex.unlock();
}

class EngineerFrames : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        demo_ = new LiveState;
        testing::drive_demo_laps(*demo_, 10);
        demo_->live_advice = testing::demo_findings();
    }
    static void TearDownTestSuite() {
        delete demo_;
        demo_ = nullptr;
    }

    // The demo's reading with the given laps.
    static void with_laps(LiveState& live, std::vector<SharedLap> laps) {
        live.newest = demo_->newest;
        live.laps = std::move(laps);
    }

    static LiveState* demo_;
};

LiveState* EngineerFrames::demo_ = nullptr;

TEST_F(EngineerFrames, TheScreenObject) {
    EngineerScreen screen(default_config());
    EXPECT_EQ(screen.title(), "ENGINEER");
    EXPECT_EQ(screen.tabs(), (std::vector<std::string>{"LIVE FEED", "POST-STINT", "PRESSURES"}));
    EXPECT_FALSE(screen.replaces());
    EXPECT_EQ(screen.tab(), 0u);
    screen.set_tab(2);
    EXPECT_EQ(screen.tab(), 2u);
    screen.set_tab(3);
    EXPECT_EQ(screen.tab(), 2u) << "an index past the tabs is ignored";
    screen.set_tab(99);
    EXPECT_EQ(screen.tab(), 2u);
}

TEST_F(EngineerFrames, BeforeTheFirstReadingTheBarAndThePlaceholderOnly) {
    for (unsigned tab : {0u, 1u, 2u}) {
        HeadlessUi ui;
        LiveState live;
        EngineerScreen screen(default_config());
        screen.set_tab(tab);
        ui.frame([&] { screen.ui(live); });
        const ui::DrawRecord* bar = ui.find_text("POST-STINT");
        const ui::DrawRecord* waiting = ui.find_text("waiting for the simulator");
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(waiting, nullptr);
        EXPECT_LT(bar->rect.max.y, waiting->rect.min.y);
        for (const auto& panels : k_tab_panels) {
            for (const std::string& t : panels) EXPECT_EQ(ui.find_text(t), nullptr) << t;
        }
        expect_unlocked(live);
    }
}

TEST_F(EngineerFrames, AUserScreenStandsInTheSubTabWithoutTheLock) {
    HookGuard guard;
    std::vector<std::string> asked;
    set_user_subtab_hook([&](LiveState& live, std::string_view screen, std::string_view subtab) {
        asked.push_back(std::string(screen) + "/" + std::string(subtab));
        std::lock_guard lock(live.mutex);  // would deadlock had the screen taken it
        ui::label("MY OWN PRESSURES", ui::normal_style(14.0f));
        return subtab == "PRESSURES";
    });
    HeadlessUi ui;
    EngineerScreen screen(default_config());
    screen.set_tab(2);
    ui.frame([&] { screen.ui(*demo_); });
    EXPECT_EQ(asked, std::vector<std::string>{"ENGINEER/PRESSURES"});
    EXPECT_NE(ui.find_text("MY OWN PRESSURES"), nullptr);
    EXPECT_NE(ui.find_text("LIVE FEED"), nullptr) << "the sub-tab bar stays";
    for (const std::string& t : k_tab_panels[2]) EXPECT_EQ(ui.find_text(t), nullptr) << t;

    screen.set_tab(0);
    ui.frame([&] { screen.ui(*demo_); });
    EXPECT_NE(ui.find_text("LIVE ADVICE"), nullptr) << "no user screen stands in LIVE FEED";
}

TEST_F(EngineerFrames, EveryTabWithNoLapSaysSo) {
    LiveState live;
    with_laps(live, {});
    EngineerScreen screen(default_config());
    HeadlessUi ui(ImVec2(1280, 2400));
    for (unsigned tab : {0u, 1u, 2u}) {
        screen.set_tab(tab);
        ui.frame([&] { screen.ui(live); });
        for (const std::string& t : k_tab_panels[tab]) EXPECT_NE(ui.find_text(t), nullptr) << t;
    }
    screen.set_tab(0);
    ui.frame([&] { screen.ui(live); });
    EXPECT_NE(ui.find_text(std::string(k_no_style_yet)), nullptr);
    EXPECT_NE(ui.find_text("no lap has finished yet — the stint starts at the line"), nullptr);
    EXPECT_NE(ui.find_text("nothing to say — the car is where it should be"), nullptr);
    screen.set_tab(1);
    ui.frame([&] { screen.ui(live); });
    std::size_t no_lap = 0;
    for (const ui::DrawRecord* r : ui.texts()) no_lap += r->text == "no lap has finished yet";
    EXPECT_EQ(no_lap, 6u) << "every POST-STINT panel but the attribution";
    EXPECT_NE(ui.find_text(no_laps_to_attribute()), nullptr);
    expect_unlocked(live);
}

TEST_F(EngineerFrames, OneLap) {
    LapRecord lap = testing::lap_with_every_debrief_finding();
    lap.lap_number = 1;
    lap.lap_time_ms = 95120;
    lap.valid = true;
    LiveState live;
    with_laps(live, {std::make_shared<const LapRecord>(std::move(lap))});
    EngineerScreen screen(default_config());
    screen.set_tab(1);
    HeadlessUi ui(ImVec2(1280, 2400));
    ui.frame([&] { screen.ui(live); });
    EXPECT_NE(ui.find_text(std::string(k_one_lap_no_comparison)), nullptr);
    EXPECT_NE(ui.find_text("one lap is a reading; two are a direction"), nullptr);
    EXPECT_NE(ui.find_text("1:35.120"), nullptr);
    EXPECT_NE(ui.find_text(std::string(k_nothing_outside)), nullptr) << "its samples are unmeasured";
    EXPECT_EQ(ui.find_text("the lap was clean — nothing about it is worth changing"), nullptr)
        << "the debrief has findings";
    EXPECT_NE(ui.find_text("lockups"), nullptr) << "4 lockups on the one lap";
    EXPECT_NE(ui.find_text("could be either"), nullptr);
    expect_unlocked(live);
}

TEST_F(EngineerFrames, TenDemoLapsOnEveryTab) {
    EngineerScreen screen(default_config());
    HeadlessUi ui(ImVec2(1280, 2400));
    for (unsigned tab : {0u, 1u, 2u}) {
        screen.set_tab(tab);
        ui.frame([&] { screen.ui(*demo_); });
        for (const std::string& t : k_tab_panels[tab]) EXPECT_NE(ui.find_text(t), nullptr) << t;
        expect_unlocked(*demo_);
    }
    screen.set_tab(0);
    ui.frame([&] { screen.ui(*demo_); });
    EXPECT_NE(ui.find_text("Brakes warming up"), nullptr) << "the live advice";
    EXPECT_NE(ui.find_text("10"), nullptr) << "LAPS";
    // The two panels of a row start level, the left one first.
    const ui::DrawRecord* advice = ui.find_text("LIVE ADVICE");
    const ui::DrawRecord* style = ui.find_text("DRIVING STYLE");
    ASSERT_TRUE(advice && style);
    EXPECT_FLOAT_EQ(advice->rect.min.y, style->rect.min.y);
    EXPECT_LT(advice->rect.max.x, style->rect.min.x);

    screen.set_tab(1);
    ui.frame([&] { screen.ui(*demo_); });
    bool against = false;
    for (const ui::DrawRecord* r : ui.texts()) against |= r->text.starts_with("against lap ");
    EXPECT_TRUE(against) << "the last lap is compared with the fastest other one";
    EXPECT_NE(ui.find_text("LOCKUPS"), nullptr) << "the lap table's headings";
}

}  // namespace
}  // namespace korvane
