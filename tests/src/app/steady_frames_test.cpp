// Two frames of an unchanged state give the same draw data, on every screen and tab of the
// whole window and on the launcher: a frame whose layout depends on the frame before can
// oscillate, and then the window is drawn again every frame though nothing changed.

#include <gtest/gtest.h>

#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/app.h"
#include "app_fixture.h"
#include "screens/analysis/analysis_figures.h"
#include "screens/analysis/analysis_screen.h"
#include "src/screens/dashboard/tests_demo_state.h"
#include "support/scratch_data_folder.h"
#include "support/wait_for_workers.h"
#include "ui/repaint.h"
#include "ui/testing/headless.h"

namespace korvane {
namespace {

using ui::testing::HeadlessUi;

// Everything the renderer is given, list by list: vertices, indices and commands.
std::vector<std::string> draw_data_bytes() {
    std::vector<std::string> out;
    const ImDrawData* d = ImGui::GetDrawData();
    if (d == nullptr) return out;
    for (int n = 0; n < d->CmdListsCount; ++n) {
        const ImDrawList& l = *d->CmdLists[n];
        std::string bytes(reinterpret_cast<const char*>(l.VtxBuffer.Data), l.VtxBuffer.size_in_bytes());
        bytes.append(reinterpret_cast<const char*>(l.IdxBuffer.Data), l.IdxBuffer.size_in_bytes());
        auto append = [&bytes](const auto& field) {
            bytes.append(reinterpret_cast<const char*>(&field), sizeof field);
        };
        for (const ImDrawCmd& c : l.CmdBuffer) {
            append(c.ClipRect);
            append(c.TextureId);
            append(c.VtxOffset);
            append(c.IdxOffset);
            append(c.ElemCount);
            append(c.UserCallback);
            append(c.UserCallbackData);
        }
        out.push_back(std::move(bytes));
    }
    return out;
}

// Frames long enough for every reveal, fade and eased figure to come to rest, then two more:
// a failure names the place when their draw data differ.
// Nor does a frame at rest ask for the next one at once, frame after frame: an animation that
// never arrives asks at every refresh. A worker's answer on its way or a look at a folder asks
// for a later frame, and a look that falls due is taken in the frame that asks for it.
void expect_steady(HeadlessUi& ui, const std::function<void()>& draw, const std::string& where) {
    for (int i = 0; i < 150; ++i) ui.frame(draw);
    const std::vector<std::string> first = draw_data_bytes();
    const auto asks_at_once = [&] {
        (void)ui::take_repaint_deadline();
        ui.frame(draw);
        const auto ended = ui::RepaintClock::now();
        const auto asked = ui::repaint_deadline();
        return asked && *asked <= ended;
    };
    if (asks_at_once() && asks_at_once()) ADD_FAILURE() << where << ": at rest, asks for another frame at once, frame after frame";
    const std::vector<std::string> second = draw_data_bytes();
    if (first == second) return;
    std::size_t lists = 0;
    for (std::size_t n = 0; n < std::min(first.size(), second.size()); ++n) lists += first[n] != second[n];
    ADD_FAILURE() << where << ": " << lists << " of " << first.size() << " draw lists differ (" << second.size()
                  << " in the second frame)";
}

// The launcher's backdrop moves at rest by design: its waves take a step twenty times a second,
// so two frames only draw the same within one step. Its cost at rest is measured instead.
constexpr bool k_launcher_at_rest = false;

class SteadyFrames : public testing::ScratchDataFolder {};

TEST_F(SteadyFrames, TwoFramesOfAnUnchangedStateGiveTheSameDrawDataOnEveryScreen) {
    auto live = std::make_shared<LiveState>();
    testing::drive_demo_laps(*live, 3, 3000);
    live->live_advice = testing::demo_findings();
    for (const ImVec2 size : {ImVec2(1920.0f, 1080.0f), ImVec2(1280.0f, 720.0f), ImVec2(1600.0f, 1000.0f)}) {
        const std::string at = " at " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
        HeadlessUi ui(size);
        auto app = testing::app_past_the_splash();
        app->live = live;
        testing::NoCommands commands;
        const auto draw = [&] { app_update(*app, Box{0, 0, size.x, size.y}, commands); };
        if (k_launcher_at_rest) expect_steady(ui, draw, "the launcher" + at);
        app->launched = true;
        for (unsigned s = 0; s < app->screens.size(); ++s) {
            app->current_screen = s;
            const std::vector<std::string> tabs = app->screens[s]->tabs();
            for (unsigned t = 0; t < std::max<std::size_t>(tabs.size(), 1); ++t) {
                app->screens[s]->set_tab(t);
                expect_steady(ui, draw, app->screens[s]->title() + (tabs.empty() ? "" : " › " + tabs[t]) + at);
            }
        }
    }
}

// A reading builds a frame only where the window shows something of it: the key of what the
// window shows stays the same across readings on the screens without live figures, moves with
// what they do show, and is none on the live screens, the launcher and under the call-out line.
TEST_F(SteadyFrames, TheReadingKeyFollowsOnlyWhatTheWindowShows) {
    auto app = testing::app_past_the_splash();
    HeadlessUi ui;
    testing::NoCommands commands;
    auto reading = [&](float speed, const char* car) {
        std::lock_guard lock(app->live->mutex);
        Reading r;
        r.fixed.car_model = car;
        r.fixed.track = "monza";
        r.car.speed_kmh = speed;
        app->live->newest = r;
    };
    auto screen = [&](std::string_view title, unsigned tab) {
        for (unsigned i = 0; i < app->screens.size(); ++i)
            if (app->screens[i]->title() == title) app->current_screen = i;
        app->screens[app->current_screen]->set_tab(tab);
        ui.frame([&] { app_update(*app, Box{0, 0, 1280, 800}, commands); });
    };
    reading(100.0f, "ks_a");
    EXPECT_EQ(app_reading_key(*app), std::nullopt) << "the launcher";
    app->launched = true;
    for (const auto& [title, tab] : std::vector<std::pair<std::string_view, unsigned>>{
             {"SETUP", 0}, {"RECORDS", 1}, {"SETTINGS", 0}, {"GUIDE", 0}, {"MODULES", 0}}) {
        screen(title, tab);
        const auto key = app_reading_key(*app);
        ASSERT_TRUE(key.has_value()) << title;
        reading(180.0f, "ks_a");
        EXPECT_EQ(app_reading_key(*app), key) << title << ": another speed";
        reading(180.0f, "ks_b");
        if (title == "SETUP" || title == "RECORDS") {
            EXPECT_NE(app_reading_key(*app), key) << title << ": another car";
        }
        reading(100.0f, "ks_a");
    }
    screen("RECORDS", 0);
    const auto here_and_now = app_reading_key(*app);
    {
        std::lock_guard lock(app->live->mutex);
        auto lap = std::make_shared<LapRecord>();
        lap->lap_number = 1;
        lap->lap_time_ms = 90'000;
        app->live->laps.push_back(lap);
    }
    EXPECT_NE(app_reading_key(*app), here_and_now) << "a finished lap shows on HERE AND NOW";
    for (const std::string_view title : {"DASHBOARD", "TELEMETRY", "ENGINEER", "ANALYSIS", "STRATEGY", "FFB"}) {
        screen(title, 0);
        EXPECT_EQ(app_reading_key(*app), std::nullopt) << title;
    }
    screen("SETTINGS", 0);
    app->callout_on = true;
    EXPECT_EQ(app_reading_key(*app), std::nullopt) << "the call-out line shows the findings";
}


// The pages of the laps that ended build a frame for a reading only when what they show of it
// moved: ANALYSIS with a finished lap picked and ENGINEER › POST-STINT. A page of the lap being
// driven is drawn for every reading.
TEST_F(SteadyFrames, TheReadingKeyOfThePagesOfFinishedLapsFollowsWhatTheyShow) {
    auto app = testing::app_past_the_splash();
    HeadlessUi ui;
    testing::NoCommands commands;
    app->launched = true;
    const auto frame = [&] { ui.frame([&] { app_update(*app, Box{0, 0, 1280, 800}, commands); }); };
    const auto screen = [&](std::string_view title, unsigned tab) {
        for (unsigned i = 0; i < app->screens.size(); ++i)
            if (app->screens[i]->title() == title) app->current_screen = i;
        app->screens[app->current_screen]->set_tab(tab);
        frame();
    };
    const auto finish_lap = [&](std::uint32_t number) {
        auto lap = std::make_shared<LapRecord>();
        lap->lap_number = number;
        lap->lap_time_ms = 90'000 + static_cast<std::int32_t>(number);
        lap->valid = true;
        for (int i = 0; i < 50; ++i) {
            TelemetryPoint p;
            p.distance = static_cast<float>(i) / 49.0f;
            p.time_ms = i * 1800;
            p.speed = 150.0f + static_cast<float>(i);
            lap->telemetry_trace.push_back(p);
        }
        std::lock_guard lock(app->live->mutex);
        app->live->laps.push_back(lap);
    };
    const auto reading = [&](float speed) {
        std::lock_guard lock(app->live->mutex);
        Reading r;
        r.fixed.car_model = "ks_a";
        r.fixed.track = "monza";
        r.car.speed_kmh = speed;
        app->live->newest = r;
    };
    reading(100.0f);
    finish_lap(1);
    finish_lap(2);
    auto* analysis = [&]() -> AnalysisScreen* {
        for (auto& s : app->screens)
            if (auto* a = dynamic_cast<AnalysisScreen*>(s.get())) return a;
        return nullptr;
    }();
    ASSERT_NE(analysis, nullptr);

    // The screen's own part of the window's key: the status strip below shows a quiet game too.
    const auto screen_key = [&] {
        std::lock_guard l(app->live->mutex);
        return app->screens[app->current_screen]->shown_reading_key(*app->live);
    };
    const auto quiet_for = [&](int ms) {
        std::lock_guard l(app->live->mutex);
        app->live->quiet_for = std::chrono::milliseconds(ms);
    };
    std::uint32_t next_lap = 3;
    struct Change {
        std::string_view what;
        std::function<void()> make;
        bool on_analysis;  // shown there
        bool on_post_stint;
    };
    const std::vector<Change> changes{
        {"another speed", [&] { reading(180.0f); }, false, false},
        {"the game quiet for 1 s", [&] { quiet_for(1000); }, false, false},
        {"the game quiet for 3 s", [&] { quiet_for(3000); }, true, false},
        {"the game quiet a little longer", [&] { quiet_for(3200); }, false, false},
        {"another ideal hot pressure", [&] {
             std::lock_guard l(app->live->mutex);
             app->live->ideal_hot_pressures = std::pair{27.0f, 26.0f};
         }, false, true},
        {"a new lap finished", [&] { finish_lap(next_lap++); }, true, true},
    };
    for (const auto& [title, tab] : std::vector<std::pair<std::string_view, unsigned>>{{"ANALYSIS", 0}, {"ANALYSIS", 3},
                                                                                         {"ENGINEER", 1}}) {
        screen(title, tab);
        frame();  // the first pick settles on the newest lap
        for (const Change& c : changes) {
            const std::string where = std::string(title) + " › " + app->screens[app->current_screen]->tabs().at(tab) +
                                      ": " + std::string(c.what);
            const auto before = screen_key();
            ASSERT_TRUE(before.has_value()) << where;
            c.make();
            if (title == "ANALYSIS" ? c.on_analysis : c.on_post_stint) {
                EXPECT_NE(screen_key(), before) << where;
            } else {
                EXPECT_EQ(screen_key(), before) << where;
            }
            frame();
        }
        std::lock_guard l(app->live->mutex);
        app->live->quiet_for.reset();
        app->live->ideal_hot_pressures.reset();
    }

    screen("ANALYSIS", 0);
    frame();
    const auto newest = app_reading_key(*app);
    pick_lap(analysis->choice(), 1);
    EXPECT_NE(app_reading_key(*app), newest) << "another lap picked";
    frame();
    analysis->choice().picked_lap.reset();
    EXPECT_EQ(app_reading_key(*app), std::nullopt) << "LIVE picked: every reading is drawn";
    screen("ENGINEER", 0);
    EXPECT_EQ(app_reading_key(*app), std::nullopt) << "LIVE FEED";
    screen("ENGINEER", 2);
    EXPECT_EQ(app_reading_key(*app), std::nullopt) << "PRESSURES";
}

}  // namespace
}  // namespace korvane
