#include <gtest/gtest.h>

#include <mutex>

#include <imgui.h>

#include <algorithm>
#include <memory>

#include "app/app.h"
#include "app_fixture.h"
#include "support/wait_for_workers.h"
#include "app/placeholder_screens.h"
#include "app/screen_list.h"
#include "app/launcher.h"
#include "live/demo_source.h"
#include "app/launcher_view.h"
#include "live/live_state.h"
#include "ui/look.h"
#include "ui/testing/headless.h"
#include "widgets/button.h"

namespace korvane {
namespace {

using ui::DrawRecord;
using ui::testing::HeadlessUi;

// The harness window's padding: the launcher's area starts this far in.
constexpr float k_pad = 8.0f;

// START is the only 230 × 48 fill the launcher paints.
const DrawRecord* start_box(const HeadlessUi& ui) {
    for (const DrawRecord* r : ui.records(DrawRecord::Kind::Fill)) {
        if (std::abs(r->rect.width() - 230.0f) < 0.01f && std::abs(r->rect.height() - 48.0f) < 0.01f) return r;
    }
    return nullptr;
}

// The widest right edge of the panels' fills.
float panels_right(const HeadlessUi& ui) {
    float right = 0.0f;
    for (const DrawRecord* r : ui.records(DrawRecord::Kind::Fill)) {
        if (r->rect.height() > 60.0f) right = std::max(right, r->rect.max.x);
    }
    return right;
}

TEST(LauncherFrames, TheColumnSitsInTheMiddleOfAWidePageAndFillsANarrowOne) {
    struct Case {
        float page, margin, column;
    };
    for (const Case c : {Case{1000, 60, 880}, Case{700, 0, 700}}) {
        SCOPED_TRACE(c.page);
        HeadlessUi ui(ImVec2(c.page + 2 * k_pad, 1400));
        LiveState live;
        LaunchChoice choice = LaunchChoice::Nothing;
        for (int i = 0; i < 2; ++i) ui.frame([&] { launcher_area(&live, "assetto_corsa", false, choice); });
        const DrawRecord* simulator = ui.find_text("SIMULATOR");
        ASSERT_TRUE(simulator);
        EXPECT_FLOAT_EQ(simulator->rect.min.x, k_pad + c.margin + 14.0f);  // the panel's own inner margin
        EXPECT_NEAR(panels_right(ui), k_pad + c.margin + c.column, 0.5f);
        const DrawRecord* start = start_box(ui);
        ASSERT_TRUE(start);
        EXPECT_NEAR((start->rect.min.x + start->rect.max.x) * 0.5f, k_pad + c.margin + c.column * 0.5f, 0.5f);
        EXPECT_EQ(choice, LaunchChoice::Nothing);
    }
}

TEST(LauncherFrames, PanelsOfAssettoCorsaAndThePlannedFallback) {
    for (std::string_view id : {"assetto_corsa", "iracing", "no_such_game"}) {
        SCOPED_TRACE(id);
        HeadlessUi ui(ImVec2(1280, 1400));
        LiveState live;
        LaunchChoice choice = LaunchChoice::Nothing;
        ui.frame([&] { launcher_area(&live, id, false, choice); });
        for (std::string_view text :
             {"KORVANE", "It reads your telemetry and tells you what to change.", "SIMULATOR", "ON THIS MACHINE",
              "THIS GAME REPORTS", "Assetto Corsa", "waiting for the simulator", "6 of 8 measured", "GAME FOLDER",
              "THE GAME", "START", "nothing is read until you start", "core 0.4.8", "reading Assetto Corsa"}) {
            EXPECT_TRUE(ui.find_text(text) || text == "KORVANE") << text;
        }
        const DrawRecord* name = ui.find_text("Assetto Corsa");
        ASSERT_TRUE(name);
        EXPECT_EQ(name->size, 19.0f);
        EXPECT_EQ(name->colour, ui::builtin_accent);
    }
}

TEST(LauncherFrames, ProductNameIsSpacedMonospaceLetters) {
    HeadlessUi ui(ImVec2(1280, 1400));
    LaunchChoice choice = LaunchChoice::Nothing;
    ui.frame([&] { launcher_area(nullptr, "assetto_corsa", false, choice); });
    const DrawRecord* k = ui.find_text("K");
    const DrawRecord* o = ui.find_text("O");
    ASSERT_TRUE(k && o);
    EXPECT_EQ(k->face, ui::Face::Mono);
    EXPECT_EQ(k->size, 30.0f);
    EXPECT_NEAR(o->rect.min.x - k->rect.max.x, 2.0f, 0.01f);
}

TEST(LauncherFrames, StatusLineFollowsDemoAndPublishing) {
    HeadlessUi ui;
    const GameInfo& ac = *find_game("assetto_corsa");
    struct Case {
        bool demo, publishing;
        std::string_view text;
        ui::Rgba8 colour;
    };
    for (const Case c : {Case{true, true, "demo — made-up data", ui::builtin_warning},
                         Case{false, true, "detected, publishing", ui::builtin_good},
                         Case{false, false, "waiting for the simulator", ui::current_theme().weak_text}}) {
        ui.frame([&] { simulator_panel(ac, c.publishing, c.demo); });
        const DrawRecord* status = ui.find_text(c.text);
        ASSERT_TRUE(status) << c.text;
        EXPECT_EQ(status->colour, c.colour) << c.text;
        EXPECT_TRUE(ui.find_text(k_competizione_note));
    }
}

TEST(LauncherFrames, MachinePanelWithAndWithoutTheGameFolder) {
    HeadlessUi ui;
    InstalledContent none;
    ui.frame([&] { machine_panel(none, false, true); });
    ASSERT_TRUE(ui.find_text("not found"));
    EXPECT_EQ(ui.find_text("not found")->colour, ui::current_theme().weak_text);
    EXPECT_TRUE(ui.find_text(*machine_demo_note(false, true)));
    EXPECT_EQ(ui.find_text("not running")->colour, ui::current_theme().weak_text);

    InstalledContent found;
    found.install = std::filesystem::path("/srv/steam/steamapps/common/assettocorsa");
    found.cars = 12;
    ui.frame([&] { machine_panel(found, true, true); });
    ASSERT_TRUE(ui.find_text("found"));
    EXPECT_EQ(ui.find_text("found")->colour, ui::builtin_good);
    EXPECT_TRUE(ui.find_text("/srv/steam/steamapps/common/assettocorsa"));
    EXPECT_TRUE(ui.find_text(*machine_demo_note(true, true)));
    EXPECT_TRUE(ui.find_text("12"));
    EXPECT_EQ(ui.find_text("running")->colour, ui::builtin_good);

    ui.frame([&] { machine_panel(none, false, false); });
    EXPECT_EQ(ui.find_text("not found")->colour, ui::builtin_warning);
    EXPECT_FALSE(ui.find_text(*machine_demo_note(false, true)));

    // Before the search answers: dashes, no folder verdict and no note.
    ui.frame([&] { machine_panel(std::nullopt, false, true); });
    EXPECT_TRUE(ui.find_text("—"));
    EXPECT_FALSE(ui.find_text("not found"));
    EXPECT_FALSE(ui.find_text(*machine_demo_note(false, true)));
}

TEST(LauncherFrames, ReportsPanelMarksWhatTheGameMeasures) {
    HeadlessUi ui;
    ui.frame([&] { reports_panel(*find_game("assetto_corsa_competizione")); });
    EXPECT_TRUE(ui.find_text("3 of 8 measured"));
    EXPECT_EQ(ui.find_text("3 of 8 measured")->colour, ui::builtin_good);
    EXPECT_EQ(ui.find_text("Track limits")->colour, ui::current_theme().text);
    EXPECT_EQ(ui.find_text("Wind")->colour, k_unmeasured_label);
    const auto lines = ui.records(DrawRecord::Kind::Line);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const DrawRecord* r) { return r->width == 1.6f && r->colour == ui::builtin_good; }),
              6);  // two strokes per check mark

    // Rows line up: each label sits level with its mark, below the previous row.
    const DrawRecord* wear = ui.find_text("Tyre wear");
    const DrawRecord* tread = ui.find_text("Tread temperatures");
    ASSERT_TRUE(wear && tread);
    EXPECT_EQ(wear->rect.min.x, tread->rect.min.x);
    EXPECT_GT(tread->rect.min.y, wear->rect.max.y);

    ui.frame([&] { reports_panel(*find_game("rfactor2")); });
    EXPECT_TRUE(ui.find_text(k_cannot_read_text));
    EXPECT_FALSE(ui.find_text("Wind"));
}

TEST(LauncherFrames, OnTheDemoThePanelTellsWhatTheDemoReports) {
    HeadlessUi ui;
    // Assetto Corsa reports neither pad wear nor track limits; the demo's screens show both.
    ui.frame([&] { launcher_panels(*find_game("assetto_corsa"), false, true); });
    EXPECT_TRUE(ui.find_text("THE DEMO REPORTS"));
    EXPECT_FALSE(ui.find_text("THIS GAME REPORTS"));
    EXPECT_TRUE(ui.find_text(measured_summary(demo_capabilities())));
    for (const char* row : {"Brake pad wear", "Track limits"}) {
        ASSERT_TRUE(ui.find_text(row)) << row;
        EXPECT_EQ(ui.find_text(row)->colour, ui::current_theme().text) << row;
    }
    ui.frame([&] { launcher_panels(*find_game("assetto_corsa"), false, false); });
    EXPECT_TRUE(ui.find_text("THIS GAME REPORTS"));
    EXPECT_EQ(ui.find_text("Brake pad wear")->colour, k_unmeasured_label);
}

// Runs the launcher for one frame and answers that frame's choice.
LaunchChoice launcher_frame(HeadlessUi& ui, LiveState& live) {
    LaunchChoice choice = LaunchChoice::Nothing;
    ui.frame([&] { launcher_area(&live, "assetto_corsa", false, choice); });
    return choice;
}

TEST(LauncherFrames, ClickingStartAnswersStartInThatFrameOnly) {
    HeadlessUi ui(ImVec2(1280, 1400));
    LiveState live;
    EXPECT_EQ(launcher_frame(ui, live), LaunchChoice::Nothing);
    const DrawRecord* box = start_box(ui);
    ASSERT_TRUE(box);
    const ImVec2 centre((box->rect.min.x + box->rect.max.x) * 0.5f, (box->rect.min.y + box->rect.max.y) * 0.5f);
    EXPECT_EQ(box->colour, ui::builtin_accent);

    ui.mouse(centre);
    EXPECT_EQ(launcher_frame(ui, live), LaunchChoice::Nothing);  // hovering is not pressing
    ui.mouse(centre, true);
    EXPECT_EQ(launcher_frame(ui, live), LaunchChoice::Nothing);
    ui.mouse(centre, false);
    EXPECT_EQ(launcher_frame(ui, live), LaunchChoice::Start);
    EXPECT_EQ(launcher_frame(ui, live), LaunchChoice::Nothing);

    // The hover has lightened the fill on its way to 28 % white.
    ASSERT_TRUE(start_box(ui));
    EXPECT_NE(start_box(ui)->colour, ui::builtin_accent);
    for (int i = 0; i < 20; ++i) launcher_frame(ui, live);
    EXPECT_EQ(start_box(ui)->colour, start_fill(ui::builtin_accent, 1.0f));
    EXPECT_EQ(ImGui::GetMouseCursor(), ImGuiMouseCursor_Hand);

    // A press that starts elsewhere and is released on START presses nothing.
    ui.mouse({5, 5}, true);
    launcher_frame(ui, live);
    ui.mouse(centre, true);
    launcher_frame(ui, live);
    ui.mouse(centre, false);
    EXPECT_EQ(launcher_frame(ui, live), LaunchChoice::Nothing);
}

TEST(LauncherFrames, KeyboardActivatesTheFocusedStart) {
    for (ImGuiKey key : {ImGuiKey_Space, ImGuiKey_Enter}) {
        SCOPED_TRACE(key);
        HeadlessUi ui(ImVec2(1280, 1400));
        LiveState live;
        EXPECT_EQ(launcher_frame(ui, live), LaunchChoice::Nothing);
        EXPECT_EQ(launcher_frame(ui, live), LaunchChoice::Nothing);
        ui.key(key, true);
        EXPECT_EQ(launcher_frame(ui, live), LaunchChoice::Start);
        EXPECT_EQ(launcher_frame(ui, live), LaunchChoice::Nothing) << "held, not pressed again";
        ui.key(key, false);
        EXPECT_EQ(launcher_frame(ui, live), LaunchChoice::Nothing);
    }
}

TEST(LauncherFrames, KeysDoNothingOnceAnotherControlHasTheFocus) {
    HeadlessUi ui(ImVec2(1280, 1400));
    LiveState live;
    LaunchChoice choice = LaunchChoice::Nothing;
    auto draw = [&] {
        widgets::button("OTHER", true);
        launcher_area(&live, "assetto_corsa", false, choice);
    };
    ui.frame(draw);
    const DrawRecord* other = ui.find_text("OTHER");
    ASSERT_TRUE(other);
    ui.mouse(other->rect.min, true);
    ui.frame(draw);
    ui.mouse(other->rect.min, false);
    ui.frame(draw);
    ui.key(ImGuiKey_Space, true);
    ui.frame(draw);
    EXPECT_EQ(choice, LaunchChoice::Nothing);
}

TEST(LauncherFrames, ThePageHasItsHeadingAndHandsOverToTheScreens) {
    HeadlessUi ui(ImVec2(1280, 800));
    App app;
    app.live = std::make_shared<LiveState>();
    app.game_id = "assetto_corsa";
    app.demo = true;
    LaunchChoice choice = LaunchChoice::Nothing;
    ui.frame([&] { launcher_page(app, choice); });
    const DrawRecord* heading = ui.find_text("LAUNCHER");
    const DrawRecord* version = ui.find_text("v0.4.8");
    ASSERT_TRUE(heading && version);
    EXPECT_EQ(heading->face, ui::Face::Bold);
    EXPECT_EQ(heading->colour, ui::builtin_accent);
    EXPECT_NEAR(version->rect.max.x, 1280 - k_pad - 16.0f, 0.5f);
    EXPECT_NEAR((heading->rect.min.y + heading->rect.max.y) * 0.5f, (version->rect.min.y + version->rect.max.y) * 0.5f,
                0.5f);
    EXPECT_TRUE(ui.find_text("demo — made-up data"));
    EXPECT_EQ(choice, LaunchChoice::Nothing);
}

using testing::NoCommands;

TEST(LauncherFrames, StartInTheWindowHandsOverToTheScreens) {
    HeadlessUi ui(ImVec2(1280, 900));
    auto owned = testing::app_past_the_splash();
    App& app = *owned;
    NoCommands commands;
    auto frame = [&] { ui.frame([&] { app_update(app, Box{0, 0, 1280, 900}, commands); }); };

    frame();
    ASSERT_TRUE(ui.find_text("LAUNCHER"));
    const DrawRecord* box = start_box(ui);
    ASSERT_TRUE(box);
    const ImVec2 centre((box->rect.min.x + box->rect.max.x) * 0.5f, (box->rect.min.y + box->rect.max.y) * 0.5f);
    ui.mouse(centre, true);
    frame();
    EXPECT_FALSE(app.launched);
    ui.mouse(centre, false);
    frame();
    EXPECT_TRUE(app.launched);
    ui.mouse_away();
    frame();
    EXPECT_FALSE(ui.find_text("LAUNCHER"));
    EXPECT_FALSE(start_box(ui));
    EXPECT_TRUE(ui.find_text("DASHBOARD"));
}

TEST(LauncherFrames, StartAndTheFooterAreWhollyOnAShortPage) {
    for (const ImVec2 size : {ImVec2(1100, 700), ImVec2(1280, 600), ImVec2(1280, 720), ImVec2(1600, 1000)}) {
        HeadlessUi ui(size);
        auto owned = testing::app_past_the_splash();
        App& app = *owned;
        NoCommands commands;
        for (int i = 0; i < 3; ++i) ui.frame([&] { app_update(app, Box{0, 0, size.x, size.y}, commands); });
        const DrawRecord* box = start_box(ui);
        ASSERT_TRUE(box) << size.x << "x" << size.y;
        EXPECT_LE(box->rect.max.y, size.y) << size.x << "x" << size.y;
        const DrawRecord* caption = ui.find_text("nothing is read until you start");
        ASSERT_TRUE(caption);
        EXPECT_LE(caption->rect.max.y, size.y) << size.x << "x" << size.y;
        // The footer too from 700 high up (on a shorter page it is scrolled to).
        if (size.y >= 700) {
            const DrawRecord* footer = ui.find_text(launcher_footer_labels("assetto_corsa")[0]);
            ASSERT_TRUE(footer) << size.x << "x" << size.y;
            EXPECT_LE(footer->rect.max.y, size.y) << size.x << "x" << size.y;
        }
        // The title still leads the column.
        const DrawRecord* tagline = ui.find_text("It reads your telemetry and tells you what to change.");
        ASSERT_TRUE(tagline);
        EXPECT_LT(tagline->rect.max.y, box->rect.min.y);
    }
}

TEST(LauncherFrames, AReadingAsksForAFrameOnlyWhileThePageHasOneToShow) {
    HeadlessUi ui(ImVec2(1280, 900));
    auto owned = testing::app_past_the_splash();
    App& app = *owned;
    NoCommands commands;
    auto frame = [&] { ui.frame([&] { app_update(app, Box{0, 0, 1280, 900}, commands); }); };
    frame();
    EXPECT_TRUE(app.frames_for_readings->load()) << "the first reading changes the SIMULATOR panel";
    {
        std::lock_guard lock(app.live->mutex);
        app.live->newest = Reading{};
    }
    frame();
    EXPECT_FALSE(app.frames_for_readings->load()) << "later ones show nowhere on the launcher";
    app.launched = true;
    frame();
    EXPECT_TRUE(app.frames_for_readings->load()) << "the screens show them";
}

}  // namespace
}  // namespace korvane
