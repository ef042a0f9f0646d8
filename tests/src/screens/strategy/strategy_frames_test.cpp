// The STRATEGY screen in headless frames: the placeholder before the first reading, the
// notes before any lap, one timed lap, and the demo after twenty laps.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "live/live_state.h"
#include "screens/strategy/strategy_figures.h"
#include "screens/strategy/strategy_screen.h"
#include "src/screens/dashboard/tests_demo_state.h"
#include "ui/look.h"
#include "ui/testing/headless.h"

namespace korvane {
namespace {

using ui::testing::HeadlessUi;

const std::vector<std::string> k_panels = {"WHEN TO STOP",      "FUEL CALCULATOR", "BRAKE LIFE",
                                           "RACE PACE HISTORY", "ENVIRONMENT",     "WHAT ENDS THE STINT",
                                           "TYRE LIFE"};

// Pace bars read "1:31.204  +0.56".
std::size_t pace_bars(const HeadlessUi& ui) {
    std::size_t n = 0;
    for (const ui::DrawRecord* t : ui.texts())
        if (t->text.find("  +") != std::string::npos) ++n;
    return n;
}

void two_frames(HeadlessUi& ui, StrategyScreen& screen, LiveState& live) {
    // The panel pairs settle their heights on the second frame.
    ui.frame([&] { screen.ui(live); });
    ui.frame([&] { screen.ui(live); });
}

TEST(StrategyFrames, TheScreenObject) {
    StrategyScreen screen;
    EXPECT_EQ(screen.title(), "STRATEGY");
    EXPECT_TRUE(screen.tabs().empty());
    EXPECT_FALSE(screen.replaces());
    screen.set_tab(3);  // nothing to choose
}

TEST(StrategyFrames, BeforeTheFirstReadingOnlyThePlaceholder) {
    HeadlessUi ui;
    LiveState live;
    StrategyScreen screen;
    ui.frame([&] { screen.ui(live); });
    EXPECT_NE(ui.find_text("waiting for the simulator"), nullptr);
    for (const std::string& t : k_panels) EXPECT_EQ(ui.find_text(t), nullptr) << t;
    EXPECT_TRUE(live.mutex.try_lock()) << "the lock is released";
    live.mutex.unlock();
}

TEST(StrategyFrames, NoLapYet) {
    HeadlessUi ui;
    LiveState live;
    testing::drive_demo(live, 300);
    ASSERT_TRUE(live.laps.empty());
    StrategyScreen screen;
    two_frames(ui, screen, live);
    for (const std::string& t : k_panels) EXPECT_NE(ui.find_text(t), nullptr) << t;
    EXPECT_NE(ui.find_text(std::string(k_stop_note)), nullptr) << "the demo gives no fuel figure of its own";
    EXPECT_NE(ui.find_text(std::string(k_pace_note)), nullptr);
    EXPECT_NE(ui.find_text("not enough laps yet"), nullptr);
    EXPECT_NE(ui.find_text("—"), nullptr) << "LAPS LEFT";
    EXPECT_NE(ui.find_text("FL"), nullptr);
    EXPECT_EQ(pace_bars(ui), 0u);
    EXPECT_TRUE(live.mutex.try_lock());
    live.mutex.unlock();
}

TEST(StrategyFrames, OneTimedLap) {
    HeadlessUi ui;
    LiveState live;
    testing::drive_demo(live, 300);
    auto lap = std::make_shared<LapRecord>();
    lap->lap_number = 1;
    lap->lap_time_ms = 65'250;
    lap->fuel_used = 2.5f;
    lap->valid = true;
    live.laps.push_back(lap);
    live.newest->session.session_time_left_ms = 1'800'000.0f;
    StrategyScreen screen;
    two_frames(ui, screen, live);
    EXPECT_EQ(ui.find_text(std::string(k_stop_note)), nullptr);
    EXPECT_NE(ui.find_text("fuel runs out first"), nullptr) << "fuel before the clock";
    EXPECT_NE(ui.find_text(std::string(k_tyres_need_laps)), nullptr);
    EXPECT_NE(ui.find_text(std::string(k_pace_note)), nullptr) << "still one lap short";
    EXPECT_NE(ui.find_text("1:05.250"), nullptr) << "AVERAGE LAP";
    EXPECT_NE(ui.find_text("2.50 L"), nullptr) << "PER LAP";
    EXPECT_NE(ui.find_text("30:00.000"), nullptr) << "SESSION LEFT";
}

TEST(StrategyFrames, TwentyDemoLaps) {
    HeadlessUi ui;
    LiveState live;
    testing::drive_demo_laps(live, 20);
    ASSERT_EQ(live.laps.size(), 20u);
    StrategyScreen screen;
    two_frames(ui, screen, live);
    for (const std::string& t : k_panels) EXPECT_NE(ui.find_text(t), nullptr) << t;
    EXPECT_EQ(pace_bars(ui), 12u);
    EXPECT_NE(ui.find_text(std::to_string(live.laps.back()->lap_number)), nullptr);
    EXPECT_NE(ui.find_text("AVERAGE LAP"), nullptr);
    EXPECT_EQ(ui.find_text(std::string(k_pace_note)), nullptr);
    // The headline: the big number drawn bold at 34 px.
    bool headline = false;
    for (const ui::DrawRecord* t : ui.texts()) headline |= t->face == ui::Face::Bold && t->size == 34.0f;
    EXPECT_TRUE(headline);
}

TEST(StrategyFrames, TheHeadlineColouredByTheLapsBeforeRounding) {
    struct Case {
        float laps;
        const char* number;
        const char* word;
        ui::Rgba8 colour;
    } cases[] = {
        {1.4f, "1", "more lap", ui::builtin_alarm},
        {4.99f, "4", "more laps", ui::builtin_warning},  // never rounded up to 5
        {15.6f, "15", "more laps", ui::builtin_good},
        {12.0f, "12", "more laps", ui::builtin_good},
    };
    for (const Case& c : cases) {
        StrategyFrame frame;
        frame.reading.session.fuel_per_lap = 2.5f;
        frame.reading.car.fuel_litres = c.laps * 2.5f;
        HeadlessUi ui;
        ui.frame([&] { draw_strategy(frame); });
        const ui::DrawRecord* number = ui.find_text(c.number);
        ASSERT_NE(number, nullptr) << c.laps;
        EXPECT_EQ(number->face, ui::Face::Bold);
        EXPECT_EQ(number->size, 34.0f);
        EXPECT_EQ(number->colour, c.colour) << c.laps;
        EXPECT_NE(ui.find_text(c.word), nullptr) << c.laps;
        EXPECT_NE(ui.find_text("fuel runs out first"), nullptr);
        EXPECT_NE(ui.find_text(std::string(k_tyres_not_published)), nullptr) << "a reading without wear";
    }
}

}  // namespace
}  // namespace korvane
