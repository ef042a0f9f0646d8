// Every widget in one real window, rendered by OpenGL and saved as a PNG under the build
// folder (screenshots/widgets_gallery.png), so the widgets can be looked at.

#include <gtest/gtest.h>

#include <imgui.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "kvl/document_files.h"
#include "telemetry/lap.h"
#include "ui/area.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/testing/gl_window.h"
#include "ui/text.h"
#include "widgets/advice_list.h"
#include "widgets/button.h"
#include "widgets/code/code_editor.h"
#include "widgets/grid.h"
#include "widgets/key_value.h"
#include "widgets/meters.h"
#include "widgets/panel.h"
#include "widgets/readouts.h"
#include "widgets/rows.h"

namespace korvane::widgets {
namespace {

struct Record {
    std::string car_id;
    std::string track_name;
    std::int32_t time_ms;
    std::string date;
    std::string source;
};

std::vector<Advice> sample_findings() {
    Advice cold;
    cold.headline = "FRONT AXLE COLD 64°C core";
    cold.action = "Warm tyres";
    cold.items = {{"FL", "psi", 26.4f, 27.5f}, {"FR", "psi", 26.6f, 27.5f}};
    cold.score = 0.95f;
    cold.severity = Severity::Warn;
    cold.detail = AdviceDetail{"the fronts never reach their window on this out-lap",
                               "core temperatures stayed 6 °C under the window for the whole lap",
                               "push through the first sector and look again", {64.0f, 65.0f}, 30};
    Advice hot;
    hot.headline = "Brakes overheating!";
    hot.action = "Open the brake ducts";
    hot.score = 1.0f;
    hot.severity = Severity::Crit;
    hot.detail = AdviceDetail{"front discs above 800 °C in the heavy stops", "", "", {}, 0};
    Advice fuel;
    fuel.headline = "Fuel for 4.2 laps";
    fuel.action = "Box at the end of the lap";
    fuel.items = {{"Need", "L", 12.0f, 18.5f}};
    fuel.score = 0.7f;
    fuel.severity = Severity::Info;
    return {hot, cold, fuel};
}

void draw_gallery() {
    static const std::vector<Advice> findings = sample_findings();
    static const std::map<std::string, Record> records = {
        {"a", {"ks_ferrari_488_gt3", "spa", 138456, "2025-06-01", "this machine"}},
        {"b", {"bmw_m3_e30", "monza", 112034, "2025-05-30", "demo lap"}},
    };
    ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("gallery", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);

    panel_trio(
        "gallery-top", "meters",
        [] {
            meter("THROTTLE", 0.82f, "82 %", ui::look_good());
            meter("BRAKE", 0.15f, "15 %", ui::look_alarm());
            balance_meter("STEERING", -0.35f, "L 35 %", ui::look_accent());
            percent_meter("CONSISTENCY", 45.4f);
            fraction_bar(0.65f, "WEAR", ui::look_warning());
        },
        "grid rows",
        [] {
            if (begin_grid("gallery-grid", 3)) {
                grid_header_row({"WHEEL", "PRESSURE", "CORE"});
                grid_label_cell("FL", ui::normal_style(14.0f));
                show_body_text("27.5 psi");
                show_body_text("84°C");
                end_grid_row();
                grid_label_cell("FR", ui::normal_style(14.0f));
                show_body_text("27.4 psi");
                missing_value_label();
                end_grid_row();
                end_grid();
            }
            ui::add_space(6.0f);
            if (begin_grid("gallery-stats", 2)) {
                stat_readout("FUEL LEFT", 1.95f);
                stat_readout("TYRE LIFE", 4.2f);
                stat_readout("BRAKE LIFE", 23.0f);
                stat_readout("STINT", std::nullopt);
                grid_row("BEST", lap_time_text(83456));
                grid_row("LAST", lap_time_text(0));
                end_grid();
            }
        },
        "buttons and readouts",
        [] {
            button("SAVE", false);
            ImGui::SameLine();
            button("CANCEL", true);
            ImGui::SameLine();
            button("ÉTÉ", true);
            ui::add_space(6.0f);
            big_value_readout("1:23.456", ui::look_accent(), "best lap");
            ui::add_space(6.0f);
            stint_end_readout(3.4f, "the tyres");
        });
    ui::add_space(8.0f);

    panel_pair(
        "gallery-middle", "what to fix first",
        [] { advice_list(findings, true, "nothing to say — the car is where it should be"); },
        "race pace history",
        [] {
            LapRecord lap;
            const std::int32_t times[] = {83456, 84012, 83999, 0};
            const float diffs[] = {0.0f, 0.56f, 0.54f, 0.0f};
            for (int i = 0; i < 4; ++i) {
                lap.lap_number = static_cast<std::uint32_t>(i * 4 + 3);
                lap.lap_time_ms = times[i];
                lap.valid = i != 2;
                pace_history_row(lap, 1.0f - 0.2f * static_cast<float>(i), diffs[i]);
            }
            ui::add_space(10.0f);
            key_value_row("SIMULATOR", {"running", ui::coloured_style(14.0f, ui::look_good())});
            section_with_contents("THEORETICAL BEST", lap_time_text(82910), ui::look_accent());
            section_with_contents("CLEAN LAPS", "7 of 9", ui::look_text());
            ui::add_space(8.0f);
            show_tinted_card([] {
                ui::label("MODULE  this screen comes from a module", ui::normal_style(11.0f));
            });
            advice_list({}, false, "the lap was clean — nothing about it is worth changing");
        });
    ui::add_space(8.0f);

    panel_pair(
        "gallery-bottom", "records",
        [] {
            static RecordsOrder<Record> order;
            records_table(records, order, 0, {}, [](const Record& r) {
                grid_cell();
                ui::label(r.car_id, ui::normal_style(14.0f));
                grid_cell();
                ui::label(r.track_name, ui::normal_style(14.0f));
                grid_cell();
                ui::label(lap_time_text(r.time_ms), ui::normal_style(14.0f));
                grid_cell();
                ui::label(r.date, ui::weak_style(11.0f));
                grid_cell();
                ui::label(r.source, ui::weak_style(11.0f));
            });
            static RecordsOrder<Record> none;
            records_table(std::map<std::string, Record>{}, none, 0, {}, [](const Record&) {});
        },
        "tight panel",
        [] { tight_panel("speed trace", [] { show_body_text("symbols: — – · » → ° ▾ ▲ ● ▶ ❚ Δ … ✅ Ж"); }); });
    ImGui::End();
}

TEST(Gallery, DrawsEveryWidgetInARealWindow) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (the gallery_window test runs it under Xvfb)";
    ui::testing::GlWindow window(1400, 980, "Korvane widgets");
    ASSERT_TRUE(window.ok());

    // Rows settle on their second frame, advice rows fade in over 0.18 s.
    const int frames = 16;
    for (int frame = 0; frame < frames; ++frame) {
        ui::testing::FrameHooks hooks;
        hooks.wait_seconds = 0.03;
        if (frame == frames - 1) {
            hooks.rendered = [&] {
                std::filesystem::path dir = std::filesystem::path(KORVANE_BINARY_DIR) / "screenshots";
                std::filesystem::create_directories(dir);
                ASSERT_TRUE(window.save_png(dir / "widgets_gallery.png"));
                // Something other than the background was drawn: the accent of the titles.
                EXPECT_GT(window.accent_pixels(), 500u);
            };
        }
        window.frame(draw_gallery, hooks);
    }
}

// The code editor on the starter document, focused with the cursor in a word, so the list of
// names is open under it.
TEST(CodeEditorWindow, ShowsTheStarterDocumentWithItsCompletionList) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (the gallery_window test runs it under Xvfb)";
    ui::testing::GlWindow window(1000, 760, "Korvane code editor");
    ASSERT_TRUE(window.ok());
    std::string text(kvl::starter_document());
    ImGuiID ui_id = 0;
    auto draw = [&] {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        ImGui::Begin("editor", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        ui_id = current_ui_id();
        code_editor(text);
        ImGui::End();
    };
    const std::size_t in_word = text.find("= throttle") + 3;
    const int frames = 8;
    for (int frame = 0; frame < frames; ++frame) {
        ui::testing::FrameHooks hooks;
        hooks.wait_seconds = 0.03;
        if (frame == 1 || frame == 2) {
            hooks.input = [frame](ImGuiIO& io) {
                io.MousePos = ImVec2(400.0f, 30.0f);
                io.MouseDown[0] = frame == 1;
            };
        } else if (frame > 2) {
            hooks.input = [](ImGuiIO& io) { io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX); };
        }
        if (frame == frames - 1) {
            hooks.rendered = [&] {
                std::filesystem::path dir = std::filesystem::path(KORVANE_BINARY_DIR) / "screenshots";
                std::filesystem::create_directories(dir);
                ASSERT_TRUE(window.save_png(dir / "code_editor.png"));
                EXPECT_GT(window.accent_pixels(), 200u);
            };
        }
        window.frame(draw, hooks);
        if (frame == 3) set_editor_cursor(editor_id_of(ui_id), text, in_word);
    }
    EXPECT_EQ(text, kvl::starter_document()) << "showing the list changes nothing";
    EXPECT_TRUE(ui::find_control("throttle").has_value());
}

}  // namespace
}  // namespace korvane::widgets
