// The TELEMETRY screen in headless frames: the placeholder under the sub-tab bar, the NOW
// panels in their rows, the dashes, OVER THE LAP on the lap being driven, and a user screen
// standing in a sub-tab.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "live/live_state.h"
#include "screens/live_frame.h"
#include "screens/telemetry/over_the_lap_figures.h"
#include "screens/telemetry/telemetry_screen.h"
#include "src/screens/dashboard/tests_demo_state.h"
#include "ui/partial_repaint.h"
#include "ui/testing/headless.h"
#include "ui/text.h"

namespace korvane {
namespace {

using ui::testing::HeadlessUi;

const std::vector<std::string> k_now_panels = {"TYRES",         "BRAKES",  "CHASSIS",   "ELECTRONICS",
                                               "GRIP AND LOAD", "THE LAP", "CONDITIONS"};
const std::vector<std::string> k_plot_panels = {"SPEED", "PEDALS", "GRIP"};

struct HookGuard {
    ~HookGuard() { set_user_subtab_hook({}); }
};

class TelemetryFrames : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        demo_ = new LiveState;
        testing::drive_demo(*demo_, 1500);
    }
    static void TearDownTestSuite() {
        delete demo_;
        demo_ = nullptr;
    }
    static LiveState* demo_;
};

LiveState* TelemetryFrames::demo_ = nullptr;

TEST_F(TelemetryFrames, TheScreenObject) {
    TelemetryScreen screen(default_config().alerts);
    EXPECT_EQ(screen.title(), "TELEMETRY");
    EXPECT_EQ(screen.tabs(), (std::vector<std::string>{"NOW", "OVER THE LAP"}));
    EXPECT_FALSE(screen.replaces());
    EXPECT_EQ(screen.tab(), 0u);
    screen.set_tab(1);
    EXPECT_EQ(screen.tab(), 1u);
    screen.set_tab(2);
    EXPECT_EQ(screen.tab(), 1u) << "an index past the tabs is ignored";
}

TEST_F(TelemetryFrames, BeforeTheFirstReadingThePlaceholderUnderTheSubTabs) {
    for (unsigned tab : {0u, 1u}) {
        HeadlessUi ui;
        LiveState live;
        TelemetryScreen screen(default_config().alerts);
        screen.set_tab(tab);
        ui.frame([&] { screen.ui(live); });
        const ui::DrawRecord* now = ui.find_text("NOW");
        const ui::DrawRecord* waiting = ui.find_text("waiting for the simulator");
        ASSERT_NE(now, nullptr);
        ASSERT_NE(ui.find_text("OVER THE LAP"), nullptr);
        ASSERT_NE(waiting, nullptr);
        EXPECT_LT(now->rect.max.y, waiting->rect.min.y);
        for (const std::string& t : k_now_panels) EXPECT_EQ(ui.find_text(t), nullptr) << t;
        for (const std::string& t : k_plot_panels) EXPECT_EQ(ui.find_text(t), nullptr) << t;
        EXPECT_TRUE(live.mutex.try_lock()) << "the lock is released";
        live.mutex.unlock();
    }
}

TEST_F(TelemetryFrames, NowPanelsInTheirRows) {
    HeadlessUi ui(ImVec2(1280, 1400));
    TelemetryScreen screen(default_config().alerts);
    // Pair rows share their height from the second frame.
    for (int i = 0; i < 2; ++i) ui.frame([&] { screen.ui(*demo_); });
    std::vector<const ui::DrawRecord*> t;
    for (const std::string& title : k_now_panels) {
        t.push_back(ui.find_text(title));
        ASSERT_NE(t.back(), nullptr) << title;
    }
    for (std::size_t left : {0u, 2u, 4u}) {
        EXPECT_FLOAT_EQ(t[left]->rect.min.y, t[left + 1]->rect.min.y) << k_now_panels[left];
        EXPECT_LT(t[left]->rect.min.x, t[left + 1]->rect.min.x);
    }
    EXPECT_LT(t[0]->rect.max.y, t[2]->rect.min.y);
    EXPECT_LT(t[2]->rect.max.y, t[4]->rect.min.y);
    EXPECT_LT(t[4]->rect.max.y, t[6]->rect.min.y);
    EXPECT_NE(ui.find_text("TREAD I/M/O"), nullptr);
    EXPECT_NE(ui.find_text("TEMPERATURE"), nullptr);
    EXPECT_NE(ui.find_text("ROUND THE LAP"), nullptr);
    EXPECT_NE(ui.find_text("TIME LEFT"), nullptr);
    EXPECT_EQ(ui.find_text("waiting for the simulator"), nullptr);
    EXPECT_TRUE(demo_->mutex.try_lock());
    demo_->mutex.unlock();
}

TEST_F(TelemetryFrames, NowShowsADashForEveryValueTheGameDoesNotReport) {
    HeadlessUi ui(ImVec2(1280, 1400));
    LiveState live;
    live.newest = demo_->newest;
    live.newest->capabilities = {};
    live.newest->session.last_lap_ms = 91000;  // lap times have their own dash before a lap
    live.newest->session.best_lap_ms = 90000;
    live.newest->session.last_sector_ms = 30000;
    live.newest->session.current_lap_ms = 1000;
    TelemetryScreen screen(default_config().alerts);
    ui.frame([&] { screen.ui(live); });
    std::size_t dashes = 0;
    for (const ui::DrawRecord* r : ui.texts()) dashes += r->text == "—";
    // TREAD I/M/O, WEAR, PAD and DISC on each wheel; ride height, rake, grip and wind.
    EXPECT_EQ(dashes, 4u * 4u + 4u);
}

TEST_F(TelemetryFrames, OverTheLapPlotsTheLapBeingDriven) {
    HeadlessUi ui(ImVec2(1280, 900));
    TelemetryScreen screen(default_config().alerts);
    screen.set_tab(1);
    ui.frame([&] { screen.ui(*demo_); });
    const ui::DrawRecord* prev = nullptr;
    for (const std::string& title : k_plot_panels) {
        const ui::DrawRecord* t = ui.find_text(title);
        ASSERT_NE(t, nullptr) << title;
        if (prev != nullptr) {
            EXPECT_LT(prev->rect.max.y, t->rect.min.y);
        }
        prev = t;
    }
    EXPECT_EQ(ui.find_text(k_gathering_samples), nullptr);
    EXPECT_EQ(ui.find_text("TYRES"), nullptr);
    EXPECT_TRUE(demo_->mutex.try_lock());
    demo_->mutex.unlock();
}

TEST_F(TelemetryFrames, OverTheLapSettlesTwoFramesOfOneStateDrawTheSame) {
    // Sizes where the plot height used to be fed by the chrome measured a frame before.
    for (ImVec2 size : {ImVec2(1280, 720), ImVec2(1920, 1080), ImVec2(1100, 700), ImVec2(1366, 768)}) {
        HeadlessUi ui(size);
        TelemetryScreen screen(default_config().alerts);
        screen.set_tab(1);
        ui::DamageTracker tracker;
        // Past the panels' reveal; then every frame of the same state is the one before.
        for (int i = 0; i < 90; ++i) ui.frame([&] { screen.ui(*demo_); });
        tracker.changed_boxes(*ImGui::GetDrawData(), 1);
        std::vector<ui::DrawRecord> before = ui.log().records;
        for (int i = 0; i < 3; ++i) {
            ui.frame([&] { screen.ui(*demo_); });
            EXPECT_TRUE(tracker.changed_boxes(*ImGui::GetDrawData(), 1).empty()) << size.x << "x" << size.y;
            ASSERT_EQ(ui.log().records.size(), before.size());
            for (std::size_t r = 0; r < before.size(); ++r) {
                EXPECT_EQ(ui.log().records[r].rect.min.y, before[r].rect.min.y);
                EXPECT_EQ(ui.log().records[r].rect.max.y, before[r].rect.max.y);
            }
        }
    }
}

TEST_F(TelemetryFrames, OverTheLapWaitsForTheSecondSampleAfterTheLine) {
    LiveState live;
    live.newest = demo_->newest;
    for (int i = 0; i < 50; ++i) {
        TelemetryPoint p;
        p.distance = 0.5f + 0.01f * static_cast<float>(i);
        live.samples.push(p);
    }
    TelemetryPoint after_line;
    after_line.distance = 0.002f;
    live.samples.push(after_line);

    HeadlessUi ui;
    TelemetryScreen screen(default_config().alerts);
    screen.set_tab(1);
    ui.frame([&] { screen.ui(live); });
    EXPECT_NE(ui.find_text(k_gathering_samples), nullptr) << "one sample since the line";
    for (const std::string& t : k_plot_panels) EXPECT_EQ(ui.find_text(t), nullptr) << t;

    after_line.distance = 0.004f;
    live.samples.push(after_line);
    ui.frame([&] { screen.ui(live); });
    EXPECT_EQ(ui.find_text(k_gathering_samples), nullptr);
    for (const std::string& t : k_plot_panels) EXPECT_NE(ui.find_text(t), nullptr) << t;

    LiveState empty_ring;
    empty_ring.newest = demo_->newest;
    ui.frame([&] { screen.ui(empty_ring); });
    EXPECT_NE(ui.find_text(k_gathering_samples), nullptr) << "an empty ring";
}

TEST_F(TelemetryFrames, AUserScreenStandsInTheSubTabAndTheStateIsNotLocked) {
    HookGuard guard;
    std::vector<std::string> asked;
    set_user_subtab_hook([&](LiveState& live, std::string_view screen, std::string_view subtab) {
        asked.push_back(std::string(screen) + "/" + std::string(subtab));
        // The screen has not taken the lock: the user screen takes it by itself.
        std::lock_guard lock(live.mutex);
        ui::label("MY OWN TYRES PAGE", ui::normal_style(14.0f));
        return subtab == "NOW";
    });
    HeadlessUi ui;
    TelemetryScreen screen(default_config().alerts);
    ui.frame([&] { screen.ui(*demo_); });
    EXPECT_EQ(asked, std::vector<std::string>{"TELEMETRY/NOW"});
    EXPECT_NE(ui.find_text("MY OWN TYRES PAGE"), nullptr);
    EXPECT_NE(ui.find_text("OVER THE LAP"), nullptr) << "the sub-tab bar stays";
    for (const std::string& t : k_now_panels) EXPECT_EQ(ui.find_text(t), nullptr) << t;

    screen.set_tab(1);
    ui.frame([&] { screen.ui(*demo_); });
    EXPECT_NE(ui.find_text("SPEED"), nullptr) << "no user screen stands in OVER THE LAP";
}

}  // namespace
}  // namespace korvane
