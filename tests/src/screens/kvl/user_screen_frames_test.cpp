#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <thread>

#include "app/app.h"
#include "app/screen_list.h"
#include "kvl/document_files.h"
#include "kvl/screen_document.h"
#include "live/live_state.h"
#include "modules/generation.h"
#include "screens/kvl/draw.h"
#include "screens/kvl/prepare.h"
#include "screens/kvl/user_screens.h"
#include "screens/live_frame.h"
#include "screens/telemetry/telemetry_screen.h"
#include "src/app/app_fixture.h"
#include "support/wait_for_workers.h"
#include "support/scratch_data_folder.h"
#include "ui/look.h"
#include "ui/testing/headless.h"

namespace korvane::kvl {
namespace {

using ui::DrawRecord;

UserScreenTab tab_of(std::string_view text) {
    UserScreenTab tab;
    tab.text = std::string(text);
    tab.document = compile_document(text);
    if (!tab.document.statements.screens.empty()) tab.name = tab.document.statements.screens[0].name;
    return tab;
}

void push_sample(LiveState& live, const std::function<void(Sample&)>& set) {
    Sample s;
    s.distance = 0.1f + 0.001f * static_cast<float>(live.samples.size());
    s.time_ms = static_cast<std::int32_t>(live.samples.size()) * 10;
    set(s);
    std::lock_guard lock(live.mutex);
    live.samples.push(s);
}

class UserScreenFrames : public testing::ScratchDataFolder {
protected:
    void SetUp() override {
        ScratchDataFolder::SetUp();
        publish_builtin_tabs();
    }

    // Frames long enough for fades and eased bars to settle.
    void settle(const std::function<void()>& draw) {
        for (int i = 0; i < 20; ++i) ui.frame(draw, 0.2f);
    }

    void draw(UserScreenTab& tab) {
        settle([&] {
            const auto sample = prepare_screen(tab, live);
            draw_screen(tab, 0, sample ? &*sample : nullptr, app_slot_store());
        });
    }

    // The document kept on disk, as KEEP IT leaves it.
    void keep(std::string_view text) {
        std::filesystem::create_directories(data());
        std::ofstream(data() / "screen.kvl") << text;
        module_generation.fetch_add(1);
    }

    std::vector<const DrawRecord*> fills_of_height(float h) const {
        std::vector<const DrawRecord*> out;
        for (const DrawRecord* r : ui.records(DrawRecord::Kind::Fill)) {
            if (std::abs(r->rect.height() - h) < 0.01f) out.push_back(r);
        }
        return out;
    }

    LiveState live;
    ui::testing::HeadlessUi ui;
};

TEST_F(UserScreenFrames, NumberRowWithAWarning) {
    auto tab = tab_of("panel P\nFuel = if fuel < 5 then warn \"box this lap\" else fuel\n");
    push_sample(live, [](Sample& s) { s.detail.fuel = 3.0f; });
    draw(tab);
    const DrawRecord* label = ui.find_text("FUEL");
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->size, 11.0f);
    const DrawRecord* said = ui.find_text("box this lap");
    ASSERT_NE(said, nullptr);
    EXPECT_EQ(said->colour, ui::look_warning());
    EXPECT_EQ(ui.find_text("—"), nullptr);

    push_sample(live, [](Sample& s) { s.detail.fuel = 20.0f; });
    draw(tab);
    const DrawRecord* value = ui.find_text("20.00");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->colour, ui::emphasis_colour());
    ASSERT_NE(ui.find_text("FUEL"), nullptr);
    EXPECT_LT(value->rect.max.y, ui.find_text("FUEL")->rect.min.y) << "the value above its caption";
    EXPECT_EQ(ui.find_text("box this lap"), nullptr);
}

TEST_F(UserScreenFrames, BarsFillToTheirRange) {
    auto tab = tab_of("panel P\nGrip (%) 0..100 = speed\n");
    struct Case {
        float speed;
        const char* text;
        float fraction;
    };
    for (const Case c : {Case{150.0f, "150.0 %", 1.0f}, Case{-5.0f, "-5.0 %", 0.0f}, Case{25.0f, "25.0 %", 0.25f}}) {
        push_sample(live, [&](Sample& s) { s.speed = c.speed; });
        draw(tab);
        EXPECT_NE(ui.find_text(c.text), nullptr) << c.text;
        const auto bars = fills_of_height(8.0f);
        ASSERT_FALSE(bars.empty());
        const float full = bars[0]->rect.width();
        float filled = 0.0f;
        for (const DrawRecord* r : bars) {
            if (r->colour == ui::emphasis_colour()) filled = r->rect.width();
        }
        EXPECT_NEAR(filled / full, c.fraction, 0.01f) << c.text;
    }
}

TEST_F(UserScreenFrames, TheExamplePrintsWholeChannelsWhole) {
    auto tab = tab_of(starter_document());
    push_sample(live, [](Sample& s) {
        s.gear = 4;
        s.rpms = 5981;
        s.speed = 143.25f;
    });
    draw(tab);
    EXPECT_NE(ui.find_text("4"), nullptr) << "gear";
    EXPECT_EQ(ui.find_text("4.00"), nullptr);
    EXPECT_NE(ui.find_text("5981 rpm"), nullptr);
    EXPECT_NE(ui.find_text("74.8 %"), nullptr) << "a share of the range keeps its decimal";
}

TEST_F(UserScreenFrames, WarnAndAlertTogetherAreAlarm) {
    for (const char* row : {"Heat 0..1 = (alert \"very hot\") + (warn \"hot\")", "Heat 0..1 = (warn \"hot\") + (alert \"very hot\")"}) {
        auto tab = tab_of(std::string("panel P\n") + row + "\n");
        push_sample(live, [](Sample& s) { s.speed = 10.0f; });
        draw(tab);
        ASSERT_NE(ui.find_text("very hot"), nullptr) << row;
        EXPECT_EQ(ui.find_text("very hot")->colour, ui::look_alarm());
        EXPECT_EQ(ui.find_text("hot")->colour, ui::look_warning());
        ASSERT_NE(ui.find_text("—"), nullptr) << row;
        EXPECT_EQ(ui.find_text("—")->colour, ui::look_alarm()) << "the bar's text in the row colour: " << row;
    }
}

TEST_F(UserScreenFrames, TitleRenamesTheTabForGood) {
    auto tab = tab_of("screen MINE\npanel P\nStop = if fuel < 2 then title \"BOX NOW\" else fuel\n");
    push_sample(live, [](Sample& s) { s.detail.fuel = 1.0f; });
    draw(tab);
    EXPECT_EQ(tab.name, "BOX NOW");
    EXPECT_EQ(ui.find_text("BOX NOW"), nullptr) << "a title is not written as a line";
    push_sample(live, [](Sample& s) { s.detail.fuel = 30.0f; });
    draw(tab);
    EXPECT_EQ(tab.name, "BOX NOW");
    EXPECT_NE(ui.find_text("30.00"), nullptr);
}

// A screen far taller than the window: only the lines in view are drawn, every line keeps the
// place a whole layout gives it (scrolled to the end, the last line is where a window tall enough
// for all of them puts it), and a line out of view still renames the tab.
TEST_F(UserScreenFrames, LinesOutOfViewAreNotDrawnYetKeepTheirPlace) {
    std::string text = "screen LONG\npanel P\n";
    for (int i = 0; i < 300; ++i) {
        if (i % 3 == 0) text += "Speed " + std::to_string(i) + " (km/h) = speed + " + std::to_string(i) + "\n";
        else if (i % 3 == 1) text += "Grip " + std::to_string(i) + " (%) 0..100 = throttle * 100\n";
        else text += "\"Line {speed:0} number " + std::to_string(i) + "\"\n";
    }
    text += "Stop = if speed > 50 then title \"FAR DOWN\" else 0\n\"Line {speed:0} the last\"\n";
    push_sample(live, [](Sample& s) { s.speed = 100.0f; });

    auto run = [&](ui::testing::HeadlessUi& on, UserScreenTab& tab, bool to_end) {
        for (int i = 0; i < 20; ++i) {
            on.frame(
                [&] {
                    if (to_end) ImGui::SetScrollY(ImGui::GetScrollMaxY());
                    const auto sample = prepare_screen(tab, live);
                    draw_screen(tab, 0, sample ? &*sample : nullptr, app_slot_store());
                },
                0.2f);
        }
    };
    float whole_first = 0.0f, whole_last = 0.0f;
    std::size_t whole_texts = 0;
    {
        ui::testing::HeadlessUi tall(ImVec2(1280.0f, 40000.0f));
        auto tab = tab_of(text);
        run(tall, tab, false);
        ASSERT_NE(tall.find_text("Line 100 number 2"), nullptr);
        ASSERT_NE(tall.find_text("Line 100 the last"), nullptr);
        whole_first = tall.find_text("Line 100 number 2")->rect.min.y;
        whole_last = tall.find_text("Line 100 the last")->rect.min.y;
        whole_texts = tall.texts().size();
        ASSERT_GT(whole_last, 8000.0f) << "the screen is far taller than the window";
    }

    auto tab = tab_of(text);
    run(ui, tab, false);
    EXPECT_EQ(tab.name, "FAR DOWN") << "a line out of view is still worked out";
    ASSERT_NE(ui.find_text("Line 100 number 2"), nullptr);
    EXPECT_FLOAT_EQ(ui.find_text("Line 100 number 2")->rect.min.y, whole_first);
    EXPECT_EQ(ui.find_text("Line 100 number 299"), nullptr);
    EXPECT_LT(ui.texts().size() * 10, whole_texts) << "the lines out of view are not drawn";

    float scrolled = 0.0f;
    run(ui, tab, true);
    ui.frame([&] {
        scrolled = ImGui::GetScrollY();
        const auto sample = prepare_screen(tab, live);
        draw_screen(tab, 0, sample ? &*sample : nullptr, app_slot_store());
    });
    ASSERT_NE(ui.find_text("Line 100 the last"), nullptr);
    EXPECT_NEAR(ui.find_text("Line 100 the last")->rect.min.y + scrolled, whole_last, 0.5f);
    EXPECT_EQ(ui.find_text("Line 100 number 2"), nullptr);
}

TEST_F(UserScreenFrames, NothingReadYet) {
    auto tab = tab_of(
        "panel P\nSpeed (km/h) = speed\nGrip 0..1 = lat_g\n~ Pace = speed\n\"Going {speed:0} now\"\n"
        "Hidden = 1 when speed > 0\n");
    draw(tab);
    ASSERT_NE(ui.find_text("—"), nullptr);
    EXPECT_NE(ui.find_text("Going — now"), nullptr);
    EXPECT_EQ(ui.find_text("HIDDEN"), nullptr);
    for (const DrawRecord* r : fills_of_height(8.0f)) EXPECT_NE(r->colour, ui::emphasis_colour()) << "empty bar";
    EXPECT_NE(ui.find_text("PACE"), nullptr);
}

TEST_F(UserScreenFrames, EmptyScreensAndUnreadLines) {
    auto empty = tab_of("screen BARE\nnonsense here\n");
    draw(empty);
    EXPECT_NE(ui.find_text("NOTHING YET"), nullptr);
    EXPECT_EQ(ui.find_text("NOT EVERY LINE READ"), nullptr);

    auto some = tab_of("panel P\nSpeed = speed\nnonsense here\n");
    draw(some);
    ASSERT_NE(ui.find_text("NOT EVERY LINE READ"), nullptr);
    bool alarm_line = false;
    for (const DrawRecord* r : ui.texts()) {
        if (r->text.rfind("line 3: ", 0) == 0) alarm_line = r->colour == ui::look_alarm();
    }
    EXPECT_TRUE(alarm_line);
}

TEST_F(UserScreenFrames, FivePanelsInTwoColumns) {
    auto tab = tab_of("columns 2\npanel A\nx = 1\npanel B\nx = 1\npanel C\nx = 1\npanel D\nx = 1\npanel E\nx = 1\n");
    draw(tab);
    const DrawRecord* a = ui.find_text("A");
    const DrawRecord* b = ui.find_text("B");
    const DrawRecord* c = ui.find_text("C");
    const DrawRecord* e = ui.find_text("E");
    ASSERT_TRUE(a && b && c && e);
    EXPECT_FLOAT_EQ(a->rect.min.y, b->rect.min.y);
    EXPECT_GT(b->rect.min.x, a->rect.min.x + 300.0f);
    EXPECT_FLOAT_EQ(c->rect.min.x, a->rect.min.x);
    EXPECT_GT(e->rect.min.y, c->rect.min.y);
}

TEST_F(UserScreenFrames, HashesInLabelsAreJustText) {
    auto tab = tab_of("panel A##B\nSpeed##x = speed\nSpeed##y = speed\n");
    push_sample(live, [](Sample& s) { s.speed = 12.0f; });
    draw(tab);
    EXPECT_NE(ui.find_text("A##B"), nullptr);
    EXPECT_NE(ui.find_text("SPEED##X"), nullptr);
    EXPECT_NE(ui.find_text("SPEED##Y"), nullptr);
}

TEST_F(UserScreenFrames, DrawingNeedsNoLock) {
    auto tab = tab_of("panel P\nSpeed = speed\n~ Pace = speed\n");
    for (int i = 0; i < 50; ++i) push_sample(live, [&](Sample& s) { s.speed = static_cast<float>(i); });
    const auto sample = prepare_screen(tab, live);
    ASSERT_TRUE(sample);
    // Another thread holds the lock for the whole frame; drawing from the copy still finishes.
    std::unique_lock held(live.mutex);
    ui.frame([&] { draw_screen(tab, 0, &*sample, app_slot_store()); });
    EXPECT_NE(ui.find_text("49.00"), nullptr);
}

TEST_F(UserScreenFrames, PreparationWaitsForNewDataAndTheInterval) {
    FakeClock clock(std::chrono::steady_clock::time_point{std::chrono::seconds(100)});
    auto tab = tab_of("panel P\nTop = highest(speed)\n");
    push_sample(live, [](Sample& s) { s.speed = 50.0f; });
    prepare_screen(tab, live, clock);
    const auto top = [&] { return tab.document.compiled_screens[0][0][0].formula->aggregate_values.at(0); };
    EXPECT_EQ(top(), 50.0f);
    push_sample(live, [](Sample& s) { s.speed = 80.0f; });
    clock.advance_ms(99);
    prepare_screen(tab, live, clock);
    EXPECT_EQ(top(), 50.0f) << "too soon";
    clock.advance_ms(1);
    prepare_screen(tab, live, clock);
    EXPECT_EQ(top(), 80.0f);
    const auto at = tab.prepared_at;
    clock.advance_ms(500);
    prepare_screen(tab, live, clock);
    EXPECT_EQ(tab.prepared_at, at) << "nothing new";
}

// Canvas marks on a 400 × 200 area: the panel's inner width is chosen so the area is that wide.
class CanvasFrames : public UserScreenFrames {
protected:
    void draw_canvas_of(std::string_view text) {
        tab = tab_of(text);
        settle([&] {
            ImGui::SetNextWindowPos({0, 0});
            ImGui::BeginChild("narrow", ImVec2(428.0f, 700.0f));
            const auto sample = prepare_screen(tab, live);
            draw_screen(tab, 0, sample ? &*sample : nullptr, app_slot_store());
            ImGui::EndChild();
        });
    }
    std::vector<const DrawRecord*> circles() const { return ui.records(DrawRecord::Kind::Circle); }
    UserScreenTab tab;
};

TEST_F(CanvasFrames, DotSizes) {
    push_sample(live, [](Sample&) {});
    draw_canvas_of("paint MAP 200\ndot 0.5, 0.5, 0.05\ndot 0.5, 0.5\n");
    const auto c = circles();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_NEAR(c[0]->rect.width() / 2.0f, 10.0f, 0.01f);
    EXPECT_FLOAT_EQ(c[1]->rect.width() / 2.0f, 3.0f);
    EXPECT_EQ(c[0]->colour, ui::emphasis_colour());
}

TEST_F(CanvasFrames, MarksNeedASampleAndFiniteNumbers) {
    draw_canvas_of("paint MAP 200\ndot 0.5, 0.5\nring 0.5, 0.5, 0.2 when speed > 1\n");
    EXPECT_TRUE(circles().empty()) << "no sample yet";
    push_sample(live, [](Sample& s) { s.speed = 0.0f; });
    draw_canvas_of("paint MAP 200\ndot 0.5, best(speed)\nring 0.5, 0.5, 0.2 when speed > 1\ndot 0.2, 0.2, 0\n");
    const auto c = circles();
    ASSERT_EQ(c.size(), 1u) << "NaN hides the first, the condition the second";
    EXPECT_FLOAT_EQ(c[0]->rect.width(), 2.0f) << "radius raised to 1 point";
}

TEST_F(CanvasFrames, ArcsAreSegments) {
    push_sample(live, [](Sample&) {});
    draw_canvas_of("paint GAUGE 200\narc 0.5, 0.55, 0.38, -130, 130\n");
    std::size_t segments = 0;
    for (const DrawRecord* r : ui.records(DrawRecord::Kind::Line)) segments += r->width == 2.0f;
    EXPECT_EQ(segments, 87u);
}

TEST_F(CanvasFrames, TrackMapWithTheCarOnIt) {
    for (int i = 0; i < 200; ++i) {
        push_sample(live, [&](Sample& s) {
            const float a = static_cast<float>(i) / 200.0f * 6.2831853f;
            s.x = 100.0f * std::cos(a);
            s.y = 50.0f * std::sin(a);
        });
    }
    draw_canvas_of("paint MAP 200\npath x, y\nhere x, y\n");
    std::size_t path_lines = 0;
    for (const DrawRecord* r : ui.records(DrawRecord::Kind::Line)) path_lines += r->width == 1.5f;
    EXPECT_EQ(path_lines, 199u);
    ASSERT_EQ(circles().size(), 1u);
    EXPECT_FLOAT_EQ(circles()[0]->rect.width(), 8.0f);
}

TEST_F(CanvasFrames, AVerticalPathDrawsNothingAndSilencesHere) {
    for (int i = 0; i < 50; ++i) push_sample(live, [&](Sample& s) { s.y = static_cast<float>(i); });
    draw_canvas_of("paint MAP 200\npath x, y\nhere x, y\ndot 0.5, 0.5\n");
    for (const DrawRecord* r : ui.records(DrawRecord::Kind::Line)) EXPECT_NE(r->width, 1.5f);
    ASSERT_EQ(circles().size(), 1u) << "only the dot";
    EXPECT_FLOAT_EQ(circles()[0]->rect.width(), 6.0f);
}

// The program's own screens with a kept document.
TEST_F(UserScreenFrames, ModuleOffLeavesEverySubTabToTheProgram) {
    keep("instead of TELEMETRY / NOW\npanel MINE\nSpeed = speed\n");
    for (const auto& [title, tab] : {std::pair{"TELEMETRY", "NOW"}, std::pair{"ANALYSIS", "CORNERS"}}) {
        ui.frame([&] { EXPECT_FALSE(user_subtab(live, title, tab, false)) << title; });
    }
    EXPECT_EQ(ui.find_text("MINE"), nullptr);
}

TEST_F(UserScreenFrames, SubTabsStandInForTheProgramsOwn) {
    keep("instead of TELEMETRY / NOW\npanel FIRST\nSpeed = speed\n\ninstead of TELEMETRY / NOW\npanel SECOND\n"
         "x = 1\n");
    set_user_subtab_hook([](LiveState& l, std::string_view s, std::string_view t) { return user_subtab(l, s, t, true); });
    push_sample(live, [](Sample& s) { s.speed = 77.0f; });
    {
        std::lock_guard lock(live.mutex);
        live.newest = Reading{};
    }
    TelemetryScreen screen(AlertsConfig{});
    settle([&] { screen.ui(live); });
    EXPECT_NE(ui.find_text("THIS IS NOT THE PROGRAM'S SUB-TAB"), nullptr);
    EXPECT_NE(ui.find_text(subtab_replaced_text("TELEMETRY", "NOW")), nullptr);
    EXPECT_NE(ui.find_text("FIRST"), nullptr);
    EXPECT_EQ(ui.find_text("SECOND"), nullptr) << "the first screen for a sub-tab draws";
    EXPECT_NE(ui.find_text("77.00"), nullptr);
    EXPECT_NE(ui.find_text("OVER THE LAP"), nullptr) << "the sub-tab strip stays";

    screen.set_tab(1);
    settle([&] { screen.ui(live); });
    EXPECT_EQ(ui.find_text("THIS IS NOT THE PROGRAM'S SUB-TAB"), nullptr);
    EXPECT_EQ(ui.find_text("FIRST"), nullptr);

    // A kept document without the line gives the sub-tab back on the next frame.
    keep("screen ELSEWHERE\npanel P\nx = 1\n");
    screen.set_tab(0);
    settle([&] { screen.ui(live); });
    EXPECT_EQ(ui.find_text("FIRST"), nullptr);
    set_user_subtab_hook({});
}

TEST_F(UserScreenFrames, TabsOfTheirOwnAndInPlaceOfTheProgramsScreens) {
    keep("screen MINE\npanel P\nSpeed = speed\n\ninstead of DASHBOARD\npanel EARLY\nx = 1\n\n"
         "instead of DASHBOARD\npanel LATE\nx = 2\n");
    ScreenListBuild built = build_screen_list(Installed{{}, {"kvl"}});
    std::vector<std::string> titles;
    for (const auto& s : built.screens) titles.push_back(s->title());
    ASSERT_GE(titles.size(), 12u);
    EXPECT_EQ(titles[0], "DASHBOARD");
    EXPECT_EQ(titles.back(), "MINE");
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "DASHBOARD"), 1);

    settle([&] { built.screens[0]->ui(live); });
    EXPECT_NE(ui.find_text("THIS IS NOT THE PROGRAM'S SCREEN"), nullptr);
    EXPECT_NE(ui.find_text("LATE"), nullptr) << "the later one wins";
    EXPECT_EQ(ui.find_text("EARLY"), nullptr);
    EXPECT_EQ(ui.find_text("MODULE"), nullptr);

    settle([&] { built.screens.back()->ui(live); });
    EXPECT_NE(ui.find_text("MODULE"), nullptr);
    EXPECT_NE(ui.find_text(module_banner_text("KVL Studio", "0.1")), nullptr);
    EXPECT_EQ(ui.find_text("THIS IS NOT THE PROGRAM'S SCREEN"), nullptr);

    EXPECT_TRUE(build_screen_list(Installed{}).screens.size() == 11u) << "no tabs with the module off";
}

TEST_F(UserScreenFrames, EveryFrameRunsTheKeptDocumentsRemembers) {
    keep("state seen = 0\nremember seen = seen + 1\npanel P\nSeen = seen\n");
    auto app = korvane::testing::app_past_the_splash();
    app->launched = true;
    app->screen_language_on = true;
    push_sample(*app->live, [](Sample&) {});
    korvane::testing::NoCommands commands;
    for (int i = 0; i < 3; ++i) ui.frame([&] { app_update(*app, {0, 0, 1280, 800}, commands); });
    const std::vector<SlotDeclaration> seen{{"seen", 0.0f}};
    EXPECT_EQ(read_slots(app_slot_store(), seen), std::vector<float>{3.0f});
    app->screen_language_on = false;
    ui.frame([&] { app_update(*app, {0, 0, 1280, 800}, commands); });
    EXPECT_EQ(read_slots(app_slot_store(), seen), std::vector<float>{3.0f}) << "nothing runs with the module off";
}

TEST(ModuleBanner, NameInQuotesThenTheVersion) {
    EXPECT_EQ(module_banner_text("Pit Wall", "1.2.0"),
              "this screen is not part of the program — it comes from \"Pit Wall\" v1.2.0, and MODULES is where to "
              "turn it off");
}

}  // namespace
}  // namespace korvane::kvl
