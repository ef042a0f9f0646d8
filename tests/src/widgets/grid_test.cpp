// Grid rows, readouts, key-value rows and the records table in headless frames.

#include <gtest/gtest.h>

#include <cstdio>
#include <imgui.h>

#include <map>
#include <string>
#include <vector>

#include "telemetry/lap.h"
#include "ui/look.h"
#include "ui/testing/headless.h"
#include "widgets/grid.h"
#include "widgets/key_value.h"
#include "widgets/readouts.h"

namespace korvane::widgets {
namespace {

using ui::DrawRecord;

TEST(Grid, LabelAndValueSizesFollowTheTextScale) {
    struct Case {
        float scale, label, value;
    };
    for (Case c : {Case{1.15f, 12.65f, 16.1f}, Case{0.0f, 11.0f, 14.0f}}) {
        ui::testing::HeadlessUi ui;
        ui::active_look().text_scale = c.scale;
        ui.frame([] {
            if (begin_grid("g", 2)) {
                grid_row("SPEED", "212 km/h");
                end_grid();
            }
        });
        ASSERT_NE(ui.find_text("SPEED"), nullptr);
        EXPECT_NEAR(ui.find_text("SPEED")->size, c.label, 1e-4);
        EXPECT_EQ(ui.find_text("SPEED")->colour, ui::current_theme().weak_text);
        EXPECT_NEAR(ui.find_text("212 km/h")->size, c.value, 1e-4);
        EXPECT_EQ(ui.find_text("212 km/h")->colour, ui::current_theme().text);
    }
}

TEST(Grid, HeadingsLineUpOverTheColumnsAndEndedRowsStartNewOnes) {
    ui::testing::HeadlessUi ui;
    // Columns fit their texts from the second frame on, as ImGui's tables do.
    for (int i = 0; i < 2; ++i) ui.frame([] {
        if (begin_grid("g", 3)) {
            grid_header_row({"WHEEL", "PRESSURE", "TEMP"});
            grid_row("FL", "27.5 psi");
            grid_row("FR", "27.4 psi");
            grid_cell();
            ui::label("RL", ui::weak_style(11.0f));
            missing_value_label();
            end_grid_row();
            end_grid();
        }
    });
    const DrawRecord* wheel = ui.find_text("WHEEL");
    const DrawRecord* pressure = ui.find_text("PRESSURE");
    const DrawRecord* temp = ui.find_text("TEMP");
    const DrawRecord* fl = ui.find_text("FL");
    const DrawRecord* fl_value = ui.find_text("27.5 psi");
    const DrawRecord* fr = ui.find_text("FR");
    ASSERT_TRUE(wheel && pressure && temp && fl && fl_value && fr);
    EXPECT_FLOAT_EQ(wheel->rect.min.x, fl->rect.min.x);
    EXPECT_FLOAT_EQ(pressure->rect.min.x, fl_value->rect.min.x);
    EXPECT_LT(pressure->rect.max.x, temp->rect.min.x);
    EXPECT_FLOAT_EQ(fl->rect.min.x, fr->rect.min.x) << "a two-cell row still ends its row";
    EXPECT_GT(fr->rect.min.y, fl->rect.min.y);
    const DrawRecord* dash = ui.find_text("—");
    ASSERT_NE(dash, nullptr);
    EXPECT_FLOAT_EQ(dash->rect.min.x, fl_value->rect.min.x);
    EXPECT_EQ(dash->colour, ui::current_theme().weak_text);
    EXPECT_FLOAT_EQ(dash->size, 14.0f);
}

TEST(Readouts, StatReadoutAndStintEnd) {
    ui::testing::HeadlessUi ui;
    ui.frame([] {
        if (begin_grid("g", 2)) {
            stat_readout("FUEL", 1.95f);
            stat_readout("TYRES", std::nullopt);
            end_grid();
        }
        stint_end_readout(1.4f, "the tyres");
    });
    EXPECT_EQ(ui.find_text("1.9 laps")->colour, ui::look_alarm());
    EXPECT_FLOAT_EQ(ui.find_text("1.9 laps")->size, 14.0f);
    EXPECT_EQ(ui.find_text("not enough laps yet")->colour, ui::current_theme().weak_text);
    const DrawRecord* number = ui.find_text("1");
    ASSERT_NE(number, nullptr);
    EXPECT_FLOAT_EQ(number->size, 34.0f);
    EXPECT_EQ(number->colour, ui::look_alarm());
    const DrawRecord* more = ui.find_text("more lap");
    const DrawRecord* runs = ui.find_text("the tyres runs out first");
    ASSERT_TRUE(more && runs);
    EXPECT_GT(more->rect.min.x, number->rect.max.x);
    EXPECT_LT(more->rect.max.y, runs->rect.min.y + 1.0f);
    EXPECT_FLOAT_EQ(runs->size, 11.0f);

    // 1.6 laps of fuel is one more lap, not two: the number is never rounded up.
    ui.frame([] { stint_end_readout(1.6f, "fuel"); });
    EXPECT_EQ(ui.find_text("2"), nullptr);
    EXPECT_NE(ui.find_text("1"), nullptr);
    EXPECT_NE(ui.find_text("more lap"), nullptr);
    EXPECT_EQ(ui.find_text("1")->colour, ui::look_alarm());
    ui.frame([] { stint_end_readout(15.6f, "fuel"); });
    EXPECT_NE(ui.find_text("15"), nullptr);
    EXPECT_NE(ui.find_text("more laps"), nullptr);
}

TEST(Readouts, PaceHistoryRowBigValueAndTintedCard) {
    ui::testing::HeadlessUi ui;
    LapRecord best;
    best.lap_number = 7;
    best.lap_time_ms = 83456;
    best.valid = true;
    LapRecord invalid = best;
    invalid.lap_number = 12;
    invalid.valid = false;
    ui::active_look().reading_factor = 1.3f;
    ui.frame([&] {
        pace_history_row(best, 1.0f, 0.0f);
        pace_history_row(invalid, 0.5f, -0.4f);
        big_value_readout("1:23.456", ui::look_accent(), "BEST LAP");
        show_tinted_card([] { ui::label("inside the card", ui::normal_style(11.0f)); });
    });
    EXPECT_EQ(ui.find_text("1:23.456  +0.00")->colour, ui::look_good());
    EXPECT_EQ(ui.find_text("1:23.456  -0.40")->colour, ui::look_warning());
    EXPECT_NEAR(ui.find_text("7")->rect.max.x, ui.find_text("12")->rect.max.x, 0.01f) << "numbers right-aligned";
    const DrawRecord* big = ui.find_text("1:23.456");
    EXPECT_NEAR(big->size, 26.0f * 1.3f, 1e-4);
    EXPECT_EQ(big->face, ui::Face::Bold);
    EXPECT_GT(ui.find_text("BEST LAP")->rect.min.y, big->rect.max.y - 1.0f);

    const DrawRecord* inside = ui.find_text("inside the card");
    const DrawRecord* edge = nullptr;
    for (const DrawRecord* s : ui.records(DrawRecord::Kind::Stroke))
        if (s->colour == (ui::Rgba8{0, 90, 128, 128})) edge = s;
    ASSERT_NE(edge, nullptr);
    EXPECT_FLOAT_EQ(inside->rect.min.x, edge->rect.min.x + 12.0f);
    EXPECT_FLOAT_EQ(inside->rect.min.y, edge->rect.min.y + 7.0f);
}

TEST(KeyValue, ValueSitsAgainstTheRightEdgeAndAnEmptyValueKeepsTheLine) {
    ui::testing::HeadlessUi ui;
    float right = 0.0f;
    ImVec2 after_empty;
    ui.frame([&] {
        right = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
        section_with_contents("CLEAN LAPS", "7 of 9", ui::look_good());
        key_value_row("SIMULATOR", {"running", ui::coloured_style(14.0f, ui::look_good())});
        ImVec2 before = ImGui::GetCursorScreenPos();
        section_with_contents("ALREADY IN REACH", "", ui::look_text());
        after_empty = ImVec2(before.y, ImGui::GetCursorScreenPos().y);
    });
    EXPECT_NEAR(ui.find_text("7 of 9")->rect.max.x, right, 1e-3);
    EXPECT_EQ(ui.find_text("7 of 9")->colour, ui::look_good());
    EXPECT_FLOAT_EQ(ui.find_text("7 of 9")->size, 14.0f);
    EXPECT_NEAR(ui.find_text("running")->rect.max.x, right, 1e-3);
    EXPECT_NE(ui.find_text("ALREADY IN REACH"), nullptr);
    EXPECT_GT(after_empty.y - after_empty.x, 10.0f);
}

struct FakeRecord {
    std::string date;
    std::string track_name;
    std::string car_id;
};

TEST(RecordsTable, EmptyNoteAndNewestFirstThenTrackName) {
    ui::testing::HeadlessUi ui;
    std::map<std::string, FakeRecord> records;
    std::vector<std::string> order;
    RecordsOrder<FakeRecord> kept;
    auto draw = [&] {
        order.clear();
        records_table(records, kept, 0, {}, [&](const FakeRecord& r) {
            order.push_back(r.date + " " + r.track_name);
            grid_cell();
            ui::label(r.car_id, ui::normal_style(14.0f));
        });
    };
    ui.frame(draw);
    EXPECT_NE(ui.find_text(records_empty_note), nullptr);
    EXPECT_TRUE(order.empty());

    records = {{"a", {"2025-05-30", "monza", "bmw"}},
               {"b", {"2025-06-01", "spa", "ferrari"}},
               {"c", {"2025-06-01", "imola", "audi"}},
               {"d", {"2025-06-01", "Zandvoort", "mclaren"}}};
    ui.frame(draw);
    EXPECT_EQ(ui.find_text(records_empty_note), nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"2025-06-01 Zandvoort", "2025-06-01 imola", "2025-06-01 spa",
                                               "2025-05-30 monza"}));
    EXPECT_LT(ui.find_text("mclaren")->rect.min.y, ui.find_text("audi")->rect.min.y);
}

// A table far longer than the window draws the rows in view; scrolled to its end, it shows the
// oldest record last, and it is sorted once for as long as its revision holds.
TEST(RecordsTable, DrawsTheRowsInViewAndSortsOncePerRevision) {
    ui::testing::HeadlessUi ui;
    std::map<std::string, FakeRecord> records;
    for (int i = 0; i < 2000; ++i) {
        char date[16];
        std::snprintf(date, sizeof date, "2025-%02d-%02d", 1 + i / 28 % 12, 1 + i % 28);
        records[std::to_string(i)] = {date, "track " + std::to_string(i), "car " + std::to_string(i)};
    }
    RecordsOrder<FakeRecord> kept;
    int drawn = 0;
    bool to_end = false;
    std::vector<float> scroll_max;
    auto draw = [&] {
        drawn = 0;
        if (to_end) ImGui::SetScrollY(ImGui::GetScrollMaxY());
        scroll_max.push_back(ImGui::GetScrollMaxY());
        records_table(records, kept, 7, {}, [&](const FakeRecord& r) {
            ++drawn;
            grid_cell();
            ui::label(r.car_id, ui::normal_style(14.0f));
        });
    };
    ui.frame(draw);
    const std::vector<const FakeRecord*> first = kept.of(records, 7);
    EXPECT_EQ(first.front()->date, "2025-12-28");
    EXPECT_GT(drawn, 10);
    EXPECT_LT(drawn, 100) << "only the rows in view";

    to_end = true;
    for (int i = 0; i < 3; ++i) ui.frame(draw);
    const FakeRecord& oldest = *first.back();
    EXPECT_NEAR(scroll_max.back(), scroll_max[1], 1.0f) << "the table is as tall scrolled as at its top";

    ASSERT_NE(ui.find_text(oldest.car_id), nullptr);
    EXPECT_EQ(ui.find_text(first.front()->car_id), nullptr);
    EXPECT_LT(drawn, 100);

    records["0"].date = "2026-01-01";  // the same count: only another revision sorts again
    EXPECT_EQ(kept.of(records, 7).front()->date, "2025-12-28");
    EXPECT_EQ(kept.of(records, 8).front()->date, "2026-01-01");
}

}  // namespace
}  // namespace korvane::widgets
