// The DASHBOARD in headless frames: the placeholder before the first reading, every panel
// on a demo state, dashes for what the game does not report, and THE CAR's inputs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/dashboard/dashboard_figures.h"
#include "screens/dashboard/dashboard_screen.h"
#include "tests_demo_state.h"
#include "ui/look.h"
#include "ui/testing/headless.h"

namespace korvane {
namespace {

using ui::testing::HeadlessUi;

const std::vector<std::string> k_panels = {"WHAT TO FIX FIRST", "THE CAR", "COCKPIT",    "SESSION",
                                           "THE LAP",           "AIDS",    "CONDITIONS", "DAMAGE"};

class DashboardFrames : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        demo_ = new LiveState;
        testing::drive_demo(*demo_, 1500);
        demo_->live_advice = testing::demo_findings();
    }
    static void TearDownTestSuite() {
        delete demo_;
        demo_ = nullptr;
    }

    // A state holding the demo's newest reading and findings (the ring is not needed here).
    static void like_demo(LiveState& live) {
        live.newest = demo_->newest;
        live.live_advice = demo_->live_advice;
    }

    static LiveState* demo_;
};

LiveState* DashboardFrames::demo_ = nullptr;

TEST_F(DashboardFrames, BeforeTheFirstReadingOnlyThePlaceholder) {
    HeadlessUi ui;
    LiveState live;
    DashboardScreen screen(default_config().alerts);
    ui.frame([&] { screen.ui(live); });
    EXPECT_NE(ui.find_text("waiting for the simulator"), nullptr);
    for (const std::string& title : k_panels) EXPECT_EQ(ui.find_text(title), nullptr) << title;
    EXPECT_EQ(screen.title(), "DASHBOARD");
    EXPECT_TRUE(screen.tabs().empty());
    EXPECT_FALSE(screen.replaces());
}

TEST_F(DashboardFrames, EveryPanelOnTheDemoInItsPlace) {
    ASSERT_TRUE(demo_->newest);
    ASSERT_FALSE(demo_->samples.empty());
    HeadlessUi ui(ImVec2(1280, 1200));  // tall enough for the whole card
    DashboardScreen screen(default_config().alerts);
    for (int i = 0; i < 2; ++i) ui.frame([&] { screen.ui(*demo_); });
    std::vector<const ui::DrawRecord*> t;
    for (const std::string& title : k_panels) {
        t.push_back(ui.find_text(title));
        ASSERT_NE(t.back(), nullptr) << title;
    }
    EXPECT_EQ(ui.find_text("waiting for the simulator"), nullptr);
    // WHAT TO FIX FIRST, THE CAR, then two rows of three equal columns.
    EXPECT_LT(t[0]->rect.max.y, t[1]->rect.min.y);
    EXPECT_LT(t[1]->rect.max.y, t[2]->rect.min.y);
    for (std::size_t row : {2u, 5u}) {
        EXPECT_FLOAT_EQ(t[row]->rect.min.y, t[row + 1]->rect.min.y);
        EXPECT_FLOAT_EQ(t[row]->rect.min.y, t[row + 2]->rect.min.y);
        EXPECT_LT(t[row]->rect.min.x, t[row + 1]->rect.min.x);
        EXPECT_NEAR(t[row + 1]->rect.min.x - t[row]->rect.min.x, t[row + 2]->rect.min.x - t[row + 1]->rect.min.x, 0.5f);
    }
    EXPECT_LT(t[2]->rect.max.y, t[5]->rect.min.y);

    // The more pressing finding of the two, with its details.
    EXPECT_NE(ui.find_text("Front left pressure high: 28.9 psi"), nullptr);
    EXPECT_EQ(ui.find_text("Brakes warming up"), nullptr);
    EXPECT_NE(ui.find_text("the hot pressure sits above its window"), nullptr);

    // The speed readout is white, the gear in the highlight colour.
    const CockpitFigures f = cockpit_figures(*demo_->newest);
    const ui::DrawRecord* speed = ui.find_text(f.readouts[0].value);
    const ui::DrawRecord* gear = ui.find_text(f.readouts[1].value);
    ASSERT_TRUE(speed && gear);
    EXPECT_EQ(speed->colour, ui::white);
    EXPECT_FLOAT_EQ(speed->size, 26.0f);
    EXPECT_EQ(gear->colour, ui::builtin_highlight);
}

TEST_F(DashboardFrames, ReadoutColoursFollowTheLookButSpeedStaysWhite) {
    HeadlessUi ui;
    LiveState live;
    like_demo(live);
    ui::ActiveLook& look = ui::active_look();
    look.present = true;
    look.accent = 0x10e0a0;
    look.highlight = 0xe040c0;
    look.text_scale = 1.15f;
    look.reading_factor = 1.3f;
    look.one_colour = true;
    DashboardScreen screen(default_config().alerts);
    ui.frame([&] { screen.ui(live); });
    const CockpitFigures f = cockpit_figures(*live.newest);
    const ui::DrawRecord* speed = ui.find_text(f.readouts[0].value);
    const ui::DrawRecord* gear = ui.find_text(f.readouts[1].value);
    ASSERT_TRUE(speed && gear);
    EXPECT_EQ(speed->colour, ui::white);
    EXPECT_NEAR(speed->size, 26.0f * 1.15f * 1.3f, 1e-3f);
    EXPECT_EQ(gear->colour, ui::from_hex(0x10e0a0)) << "one colour: the accent";
}

TEST_F(DashboardFrames, NoFindingKeepsTheBandWithAQuietLineAndTheCarWhereAFindingPutsIt) {
    LiveState with;
    like_demo(with);
    LiveState without;
    like_demo(without);
    without.live_advice.clear();
    float car_with = 0;
    {
        HeadlessUi other;
        DashboardScreen screen(default_config().alerts);
        for (int i = 0; i < 2; ++i) other.frame([&] { screen.ui(with); });
        car_with = other.find_text("THE CAR")->rect.min.y;
    }
    HeadlessUi ui;
    DashboardScreen screen(default_config().alerts);
    for (int i = 0; i < 2; ++i) ui.frame([&] { screen.ui(without); });
    ASSERT_NE(ui.find_text("WHAT TO FIX FIRST"), nullptr);
    EXPECT_NE(ui.find_text("nothing to fix — the engineer has no finding on the car right now"), nullptr);
    ASSERT_NE(ui.find_text("THE CAR"), nullptr);
    EXPECT_FLOAT_EQ(ui.find_text("THE CAR")->rect.min.y, car_with);
}

TEST_F(DashboardFrames, ThePanelsBelowTheBandNeverMoveWhateverTheFinding) {
    LiveState live;
    like_demo(live);
    ASSERT_FALSE(live.live_advice.empty());
    Advice tall = live.live_advice.front();
    tall.items = {{"FL", "psi", 27.1f, 27.5f}, {"FR", "psi", 27.0f, 27.5f}};
    tall.headline = std::string(300, 'W');
    Advice short_one = tall;
    short_one.items.clear();
    short_one.detail.reset();
    // A short page, where the band holds the headline only, and a tall one with the whole card.
    for (const ImVec2 size : {ImVec2(1280, 800), ImVec2(1280, 1400)}) {
        HeadlessUi ui(size);
        DashboardScreen screen(default_config().alerts);
        const auto car_top = [&](std::vector<Advice> advice) {
            live.live_advice = std::move(advice);
            ui.frame([&] { screen.ui(live); });
            return ui.find_text("THE CAR")->rect.min.y;
        };
        car_top({});  // the first frame measures the rows
        const float first = car_top({});
        EXPECT_FLOAT_EQ(car_top({tall}), first) << "a tall finding came";
        EXPECT_FLOAT_EQ(car_top({short_one}), first) << "a shorter finding came";
        EXPECT_FLOAT_EQ(car_top({}), first) << "the finding went";
        EXPECT_FLOAT_EQ(car_top({tall}), first);
    }
}

TEST_F(DashboardFrames, TheLayoutSettlesInOneFrameOnEveryPage) {
    // The heights kept from one frame share out the next; from the second frame on, the same
    // state draws the same things in the same places.
    LiveState live;
    like_demo(live);
    for (const ImVec2 size : {ImVec2(1280, 620), ImVec2(1280, 800), ImVec2(1280, 1100)}) {
        HeadlessUi ui(size);
        DashboardScreen screen(default_config().alerts);
        const auto drawn = [&] {
            ui.frame([&] { screen.ui(live); }, 1.0f);  // long steps: every animation at rest
            std::vector<std::string> out;
            for (const ui::DrawRecord& r : ui.log().records)
                out.push_back(r.text + " " + std::to_string(r.rect.min.x) + "," + std::to_string(r.rect.min.y) + " " +
                              std::to_string(r.rect.max.x) + "," + std::to_string(r.rect.max.y));
            return out;
        };
        drawn();
        const std::vector<std::string> second = drawn();
        EXPECT_EQ(drawn(), second) << size.y;
    }
}

TEST_F(DashboardFrames, WhatTheGameDoesNotReportIsADash) {
    HeadlessUi ui;
    LiveState live;
    like_demo(live);
    Reading& r = *live.newest;
    r.capabilities.track_grip = r.capabilities.wind = r.capabilities.ride_height = r.capabilities.damage = false;
    r.session.compound = "Soft";
    r.session.last_lap_ms = 91234;
    r.session.best_lap_ms = 90123;
    r.session.session_time_left_ms = 1.0e6f;
    DashboardScreen screen(default_config().alerts);
    ui.frame([&] { screen.ui(live); });

    std::size_t dashes = 0;
    for (const ui::DrawRecord* t : ui.texts())
        if (t->text == "—") {
            ++dashes;
            EXPECT_EQ(t->colour, ui::current_theme().weak_text);
        }
    // GRIP, WIND, RIDE HEIGHT and DAMAGE.
    EXPECT_EQ(dashes, 4u);
    EXPECT_NE(ui.find_text("this game does not report damage"), nullptr);
    for (const char* absent : {"WHEELS OFF", "FRONT", "CENTRE", "clean"}) EXPECT_EQ(ui.find_text(absent), nullptr) << absent;
    EXPECT_NE(ui.find_text("Soft"), nullptr);
    EXPECT_NE(ui.find_text(conditions_figures(r).air[0].value.text), nullptr) << "AIR";

    r.capabilities.damage = true;
    r.car.damage = {10, 0, 0, 0, 60};
    r.car.tyres_off_track = 3;
    ui.frame([&] { screen.ui(live); });
    ASSERT_NE(ui.find_text("10.0"), nullptr);
    EXPECT_EQ(ui.find_text("10.0")->colour, ui::builtin_warning);
    EXPECT_EQ(ui.find_text("60.0")->colour, ui::builtin_alarm);
    ASSERT_NE(ui.find_text("WHEELS OFF"), nullptr);
    const ui::DrawRecord* three = nullptr;
    for (const ui::DrawRecord* t : ui.texts())
        if (t->text == "3" && t->colour == ui::builtin_warning) three = t;
    ASSERT_NE(three, nullptr);
    EXPECT_NEAR(three->rect.min.y, ui.find_text("WHEELS OFF")->rect.min.y, 6.0f) << "one row";
    EXPECT_GT(three->rect.min.x, ui.find_text("WHEELS OFF")->rect.max.x);
}

TEST_F(DashboardFrames, TheCarGetsTheScreensAlertsAndTheStateUnlocked) {
    HeadlessUi ui;
    LiveState live;
    like_demo(live);
    live.suspension_sign = -1.0f;
    AlertsConfig alerts = default_config().alerts;
    alerts.tyre_temp_min = 64.0f;
    alerts.brake_temp_max = 650.0f;
    AlertsConfig seen{};
    float sign = 0.0f;
    bool unlocked = false;
    std::string car_model;
    DashboardScreen screen(alerts, [&](const Reading& r, const AlertsConfig& a, const CarPanelState& s) {
        seen = a;
        sign = s.suspension_sign;
        car_model = r.fixed.car_model;
        unlocked = live.mutex.try_lock();
        if (unlocked) live.mutex.unlock();
        return 0.0f;
    });
    ui.frame([&] { screen.ui(live); });
    EXPECT_EQ(seen, alerts);
    EXPECT_FLOAT_EQ(sign, -1.0f);
    EXPECT_EQ(car_model, live.newest->fixed.car_model);
    EXPECT_TRUE(unlocked) << "panels draw from the frame's copy, not under the lock";
}

TEST_F(DashboardFrames, ConditionsAreNotCutOffInANarrowWindowWithLargeText) {
    for (const float scale : {1.0f, 1.32f}) {
        HeadlessUi ui(ImVec2(1100.0f, 800.0f));
        LiveState live;
        like_demo(live);
        Reading& r = *live.newest;
        r.capabilities.wind = r.capabilities.ride_height = true;
        r.session.wind_speed_kmh = 123.4f;
        r.session.wind_direction_deg = 245.0f;
        r.car.ride_height_m = {0.052f, 0.064f};
        ui::active_look().present = true;
        ui::active_look().text_scale = scale;
        DashboardScreen screen(default_config().alerts);
        ui.frame([&] { screen.ui(live); });
        ui.frame([&] { screen.ui(live); });
        const ConditionsFigures f = conditions_figures(r);
        const ui::DrawRecord* next_panel = ui.find_text("DAMAGE");
        ASSERT_NE(next_panel, nullptr);
        for (const GridLine& line : f.wind) {
            const ui::DrawRecord* value = ui.find_text(line.value.text);
            ASSERT_NE(value, nullptr) << line.caption;
            EXPECT_LT(value->rect.max.x, next_panel->rect.min.x) << line.caption << " at text scale " << scale;
        }
    }
}

}  // namespace
}  // namespace korvane
