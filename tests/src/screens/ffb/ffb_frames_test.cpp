// The FFB screen in headless frames: the placeholder before the first reading, the live
// panels before any lap, one finished lap, and the demo after twenty laps.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "live/live_state.h"
#include "screens/ffb/ffb_figures.h"
#include "screens/ffb/ffb_panels.h"
#include "screens/ffb/ffb_screen.h"
#include "src/screens/dashboard/tests_demo_state.h"
#include "ui/testing/headless.h"

namespace korvane {
namespace {

using ui::testing::HeadlessUi;

const std::vector<std::string> k_panels = {"STEERING", "GAIN TUNING", "INPUT", "WHAT SHAPES THE FEEL",
                                           "THE LAST LAP FELT LIKE", "SIGNAL HISTORY"};

void two_frames(HeadlessUi& ui, FfbScreen& screen, LiveState& live) {
    ui.frame([&] { screen.ui(live); });
    ui.frame([&] { screen.ui(live); });
}

std::size_t spokes(const HeadlessUi& ui) {
    std::size_t n = 0;
    for (const ui::DrawRecord* r : ui.records(ui::DrawRecord::Kind::Line)) n += r->width == k_spoke_width ? 1 : 0;
    return n;
}

TEST(FfbFrames, TheScreenObject) {
    FfbScreen screen;
    EXPECT_EQ(screen.title(), "FFB");
    EXPECT_TRUE(screen.tabs().empty());
    EXPECT_FALSE(screen.replaces());
}

TEST(FfbFrames, BeforeTheFirstReadingOnlyThePlaceholder) {
    HeadlessUi ui;
    LiveState live;
    FfbScreen screen;
    ui.frame([&] { screen.ui(live); });
    EXPECT_NE(ui.find_text("waiting for the simulator"), nullptr);
    for (const std::string& t : k_panels) EXPECT_EQ(ui.find_text(t), nullptr) << t;
    EXPECT_EQ(spokes(ui), 0u);
    EXPECT_TRUE(live.mutex.try_lock());
    live.mutex.unlock();
}

TEST(FfbFrames, NoLapYetTheLiveMetersAndTheNote) {
    HeadlessUi ui;
    LiveState live;
    testing::drive_demo(live, 300);
    ASSERT_TRUE(live.laps.empty());
    live.newest->car.force_feedback = 1.02f;
    FfbScreen screen;
    two_frames(ui, screen, live);
    for (const std::string& t : k_panels) EXPECT_NE(ui.find_text(t), nullptr) << t;
    EXPECT_NE(ui.find_text(std::string(k_no_lap_note)), nullptr);
    EXPECT_EQ(ui.find_text("STEERING SMOOTHNESS"), nullptr);
    EXPECT_NE(ui.find_text("WEIGHT ON THE FRONT AXLE"), nullptr);
    EXPECT_NE(ui.find_text("LATERAL LOAD"), nullptr);
    EXPECT_NE(ui.find_text(std::string(k_clipping_line)), nullptr);
    EXPECT_NE(ui.find_text("102 %"), nullptr);
    EXPECT_EQ(spokes(ui), 3u);
    EXPECT_NE(ui.find_text(lock_text(live.newest->car.steer_angle)), nullptr);
    EXPECT_EQ(ui.find_text(std::string(k_gathering_note)), nullptr) << "300 samples are a trace";
}

TEST(FfbFrames, OneSampleAndOneFinishedLap) {
    HeadlessUi ui;
    LiveState live;
    testing::drive_demo(live, 1);
    ASSERT_EQ(live.samples.size(), 1u);
    auto lap = std::make_shared<LapRecord>();
    lap->lap_time_ms = 0;  // whatever its time: the lap that ended last
    lap->max_steering_over_rotation = 12.4f;
    lap->oversteer_count = 7;
    live.laps.push_back(lap);
    FfbScreen screen;
    two_frames(ui, screen, live);
    EXPECT_NE(ui.find_text(std::string(k_gathering_note)), nullptr);
    EXPECT_EQ(ui.find_text(std::string(k_no_lap_note)), nullptr);
    EXPECT_NE(ui.find_text("STEERING SMOOTHNESS"), nullptr);
    EXPECT_NE(ui.find_text("12°"), nullptr);
    EXPECT_NE(ui.find_text("7"), nullptr);
    EXPECT_NE(ui.find_text(std::string(k_not_clipping_line)), nullptr);
}

TEST(FfbFrames, TwentyDemoLaps) {
    HeadlessUi ui;
    LiveState live;
    testing::drive_demo_laps(live, 20);
    FfbScreen screen;
    two_frames(ui, screen, live);
    for (const std::string& t : k_panels) EXPECT_NE(ui.find_text(t), nullptr) << t;
    EXPECT_EQ(ui.find_text(std::string(k_gathering_note)), nullptr);
    EXPECT_EQ(ui.find_text(std::string(k_no_lap_note)), nullptr);
    EXPECT_NE(ui.find_text("force feedback"), nullptr) << "the plot's legend: the output the panel is about";
    EXPECT_EQ(ui.find_text("steering"), nullptr);
    EXPECT_EQ(spokes(ui), 3u);
    EXPECT_TRUE(live.mutex.try_lock());
    live.mutex.unlock();
}

// The steering wheel turns in steps of half a pixel at its rim: a steering input that moves it
// less draws the same spokes, so the window has nothing to draw again; a real turn moves them.
TEST(FfbFrames, TheSteeringWheelTurnsOnlyByWhatMovesItsPixels) {
    HeadlessUi ui;
    Reading r;
    const auto spoke_lines = [&](float steer) {
        r.car.steer_angle = steer;
        ui.frame([&] { steering_body(r); });
        std::vector<ui::Rect> out;
        for (const ui::DrawRecord* l : ui.records(ui::DrawRecord::Kind::Line))
            if (l->width == k_spoke_width) out.push_back(l->rect);
        return out;
    };
    const auto same = [](const std::vector<ui::Rect>& a, const std::vector<ui::Rect>& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const ui::Rect& p, const ui::Rect& q) {
                   return p.min.x == q.min.x && p.min.y == q.min.y && p.max.x == q.max.x && p.max.y == q.max.y;
               });
    };
    const std::vector<ui::Rect> turned = spoke_lines(-0.11f);
    ASSERT_EQ(turned.size(), 3u);
    EXPECT_TRUE(same(spoke_lines(-0.1101f), turned)) << "a ten-thousandth of lock";
    EXPECT_FALSE(same(spoke_lines(-0.13f), turned)) << "two hundredths of lock";
}

}  // namespace
}  // namespace korvane
