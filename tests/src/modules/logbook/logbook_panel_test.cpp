#include "modules/logbook/logbook_panel.h"

#include <gtest/gtest.h>

#include "modules/logbook/logbook_figures.h"
#include "support/temp_folder.h"
#include "ui/look.h"
#include "ui/testing/headless.h"

namespace korvane {
namespace {

PastSession session(std::string started, std::string car, std::string track, std::int32_t best_ms) {
    PastSession s;
    s.folder = "/kept/" + started;
    s.started = std::move(started);
    s.car = std::move(car);
    s.track = std::move(track);
    s.laps = 5;
    s.best_ms = best_ms;
    return s;
}

TEST(Moved, AgainstTheNextOlderSessionInTheSameCarAndTrack) {
    const std::vector<PastSession> list = {
        session("5", "bmw_z4_gt3", "spa", 92000),  // against 3 (4 is elsewhere)
        session("4", "bmw_z4_gt3", "monza", 80000),
        session("3", "BMW_Z4_GT3", "SPA", 92400),  // against 2, which has no timed lap
        session("2", "bmw_z4_gt3", "spa", 0),
        session("1", "bmw_z4_gt3", "spa", 90000),
        session("0", "bmw_z4_gt3", "spa", 89999),
    };
    struct Case {
        std::size_t index;
        std::optional<std::string> text;
        Tone tone;
    };
    const Case cases[] = {
        {0, "-0.400", Tone::Good},
        {1, std::nullopt, Tone::Good},  // no older session at monza
        {2, std::nullopt, Tone::Good},
        {3, std::nullopt, Tone::Good},
        {4, "+0.001", Tone::Alarm},
        {5, std::nullopt, Tone::Good},
    };
    for (const Case& c : cases) {
        const std::optional<Moved> m = moved(list, c.index);
        ASSERT_EQ(m.has_value(), c.text.has_value()) << c.index;
        if (m) {
            EXPECT_EQ(m->text, *c.text) << c.index;
            EXPECT_EQ(m->tone, c.tone) << c.index;
        }
    }
    const std::vector<PastSession> equal = {session("b", "c", "t", 90000), session("a", "c", "t", 90000)};
    EXPECT_FALSE(moved(equal, 0));
}

TEST(ProgressChart, PointsOldestFirstQuickestAtTheTop) {
    const std::vector<PastSession> list = {session("3", "car", "spa", 92000), session("2", "other", "spa", 80000),
                                           session("1", "CAR", "Spa", 92400), session("0", "car", "spa", 0)};
    std::optional<ProgressChart> chart = progress_chart(list, "car", "spa");
    ASSERT_TRUE(chart);
    ASSERT_EQ(chart->best_s.size(), 2u);
    EXPECT_FLOAT_EQ(chart->best_s[0], 92.4f);
    std::vector<ImVec2> p = chart_points(*chart, ImVec2(10, 10), ImVec2(110, 60));
    ASSERT_EQ(p.size(), 2u);
    EXPECT_FLOAT_EQ(p[0].x, 10.0f);
    EXPECT_FLOAT_EQ(p[0].y, 60.0f);  // the slowest at the bottom
    EXPECT_FLOAT_EQ(p[1].x, 110.0f);
    EXPECT_NEAR(p[1].y, 10.0f, 1e-3f);
    EXPECT_TRUE(is_quickest(*chart, chart->best_s[1]));
    EXPECT_FALSE(is_quickest(*chart, chart->best_s[0]));
    EXPECT_EQ(chart_summary(*chart), "2 evenings · quickest 1:32.000 · 0.400 s between the best and the worst of them");

    // No live car: every session with a timed lap.
    EXPECT_EQ(progress_chart(list, "", "")->best_s.size(), 3u);

    // One session: one point at the bottom-left, the quickest.
    const std::vector<PastSession> one = {session("1", "car", "spa", 92000)};
    chart = progress_chart(one, "car", "spa");
    ASSERT_TRUE(chart);
    p = chart_points(*chart, ImVec2(10, 10), ImVec2(110, 60));
    EXPECT_FLOAT_EQ(p[0].x, 10.0f);
    EXPECT_FLOAT_EQ(p[0].y, 60.0f);
    EXPECT_TRUE(is_quickest(*chart, chart->best_s[0]));
    EXPECT_EQ(chart_summary(*chart), "1 evenings · quickest 1:32.000 · 0.001 s between the best and the worst of them");
    const std::vector<PastSession> untimed = {session("1", "car", "spa", 0)};
    EXPECT_FALSE(progress_chart(untimed, "car", "spa"));
}

struct PanelRig {
    testing::TempFolder tmp;
    std::vector<PastSession> sessions = {session("2025-06-02 20:00:00", "car", "spa", 92000),
                                         session("2025-06-01 20:00:00", "car", "spa", 92400)};
    LogbookCache cache;
    LogbookPanelInput input() const {
        LogbookPanelInput in;
        in.sessions = sessions;
        in.car = "car";
        in.track = "spa";
        in.module_on = true;
        in.path = tmp.path() / "logbook.json";
        return in;
    }
    std::function<void()> draw() {
        return [this] { logbook_panel(input(), cache); };
    }
};

// The WHAT YOU CHANGED field of a row: under the column's heading, level with the row's date.
ImVec2 field_of(const ui::testing::HeadlessUi& ui, std::string_view started) {
    const ui::DrawRecord* heading = ui.find_text("WHAT YOU CHANGED");
    const ui::DrawRecord* row = ui.find_text(started);
    EXPECT_TRUE(heading && row);
    if (!heading || !row) return ImVec2(0, 0);
    return ImVec2(heading->rect.min.x + 20.0f, (row->rect.min.y + row->rect.max.y) / 2.0f);
}

TEST(LogbookPanel, TypingAndClickingAwayWritesTheFileOnce) {
    PanelRig rig;
    ui::testing::HeadlessUi ui;
    ui.frame(rig.draw());
    ui.frame(rig.draw());  // the table's columns settle
    const ImVec2 field = field_of(ui, "2025-06-02 20:00:00");
    ui.click(field, rig.draw());
    const std::uint64_t before = logbook_generation.load();
    ui.type("front ARB to 4");
    ui.frame(rig.draw());
    ui.click(ImVec2(1200, 780), rig.draw());
    ui.frame(rig.draw());
    EXPECT_EQ(logbook_generation.load(), before + 1);
    const Notes notes = read_logbook(rig.tmp.path() / "logbook.json");
    ASSERT_EQ(notes.against.size(), 1u);
    EXPECT_EQ(notes.against.at("2025-06-02 20:00:00"), "front ARB to 4");
    EXPECT_EQ(ui.find_text("could not write logbook.json: "), nullptr);
}

TEST(LogbookPanel, OnlySpacesRemoveTheLineAndLeadingSpacesAreKept) {
    PanelRig rig;
    Notes notes;
    notes.against["2025-06-02 20:00:00"] = "old line";
    notes.against["2025-06-01 20:00:00"] = "  kept as typed  ";
    ASSERT_TRUE(write_logbook(notes, rig.tmp.path() / "logbook.json"));
    ui::testing::HeadlessUi ui;
    ui.frame(rig.draw());
    ui.frame(rig.draw());  // the table's columns settle
    ui.click(field_of(ui, "2025-06-02 20:00:00"), rig.draw());
    ui.key(ImGuiKey_A, true);
    ui.modifiers(true, false, false);
    ui.frame(rig.draw());  // select everything
    ui.key(ImGuiKey_A, false);
    ui.modifiers(false, false, false);
    ui.type("   ");
    ui.frame(rig.draw());
    ui.click(ImVec2(1200, 780), rig.draw());
    const Notes after = read_logbook(rig.tmp.path() / "logbook.json");
    EXPECT_FALSE(after.against.contains("2025-06-02 20:00:00"));
    EXPECT_EQ(after.against.at("2025-06-01 20:00:00"), "  kept as typed  ");
}

TEST(LogbookPanel, AFailedWriteIsShownUnderTheTable) {
    PanelRig rig;
    std::filesystem::create_directories(rig.tmp.path() / "logbook.json");  // a folder where the file goes
    ui::testing::HeadlessUi ui;
    ui.frame(rig.draw());
    ui.frame(rig.draw());  // the table's columns settle
    ui.click(field_of(ui, "2025-06-02 20:00:00"), rig.draw());
    ui.type("x");
    ui.frame(rig.draw());
    ui.frame(rig.draw());
    bool shown = false;
    for (const ui::DrawRecord* t : ui.texts()) {
        if (t->text.starts_with("could not write logbook.json: ")) {
            shown = true;
            EXPECT_EQ(t->colour, ui::look_alarm());
        }
    }
    EXPECT_TRUE(shown);
}

TEST(LogbookPanel, WhatEachModeShows) {
    struct Case {
        const char* name;
        bool module_on;
        bool with_sessions;
        std::vector<std::string_view> shown;
        std::vector<std::string_view> not_shown;
    };
    const Case cases[] = {
        {"off, nothing kept", false, false, {"Nothing kept yet."}, {"WHEN", "MOVED"}},
        {"on, nothing kept", true, false, {"Nothing kept yet."}, {"WHEN", "HOW IT IS GOING, IN THIS CAR"}},
        {"off, kept", false, true, {"WHEN", "LAPS", "1:32.000", "1:32.400"}, {"MOVED", "HOW IT IS GOING, IN THIS CAR"}},
        {"on, kept", true, true, {"MOVED", "WHAT YOU CHANGED", "-0.400", "HOW IT IS GOING, IN THIS CAR", "quicker", "slower"}, {"LAPS"}},
    };
    for (const Case& c : cases) {
        PanelRig rig;
        if (!c.with_sessions) rig.sessions.clear();
        ui::testing::HeadlessUi ui;
        ui.frame([&] {
            LogbookPanelInput in = rig.input();
            in.module_on = c.module_on;
            logbook_panel(in, rig.cache);
        });
        for (std::string_view t : c.shown) EXPECT_NE(ui.find_text(t), nullptr) << c.name << ": " << t;
        for (std::string_view t : c.not_shown) EXPECT_EQ(ui.find_text(t), nullptr) << c.name << ": " << t;
        const bool empty_plain = !c.module_on && !c.with_sessions;
        bool found_plain = false;
        for (const ui::DrawRecord* t : ui.texts())
            if (t->text.starts_with("A session is written as it is driven, one lap at a time")) found_plain = true;
        EXPECT_EQ(found_plain, empty_plain) << c.name;
    }
}

TEST(LogbookPanel, StatusLine) {
    PanelRig rig;
    ui::testing::HeadlessUi ui;
    ui.frame([&] {
        LogbookPanelInput in = rig.input();
        in.laps_written = 3;
        logbook_panel(in, rig.cache);
    });
    EXPECT_NE(ui.find_text("This session is being kept — 3 lap(s) written so far."), nullptr);
    ui.frame(rig.draw());
    EXPECT_NE(ui.find_text("This session is not being written — a lap has to be finished first, and a demo is never "
                           "written."),
              nullptr);
}

}  // namespace
}  // namespace korvane
