// Panels and rows of panels in headless frames.

#include <gtest/gtest.h>
#include <imgui.h>

#include <vector>

#include "ui/area.h"
#include "ui/look.h"
#include "ui/motion.h"
#include "ui/testing/headless.h"
#include "widgets/panel.h"
#include "widgets/rows.h"

namespace korvane::widgets {
namespace {

using ui::DrawRecord;

// The panels' frames of the last frame, in drawing order: the outline of each.
std::vector<const DrawRecord*> frames(const ui::testing::HeadlessUi& ui) {
    return ui.records(DrawRecord::Kind::Stroke);
}

void block(float h) { ImGui::Dummy(ImVec2(10.0f, h)); }

TEST(Panel, FrameHoldsTitleGapAndContentsWithinItsMargins) {
    for (PanelSize size : {PanelSize::Normal, PanelSize::Tight}) {
        ui::testing::HeadlessUi ui;
        ImVec2 start;
        ImVec2 body;
        float avail = 0.0f;
        ui.frame([&] {
            start = ImGui::GetCursorScreenPos();
            avail = ImGui::GetContentRegionAvail().x;
            auto draw = [&] {
                body = ImGui::GetCursorScreenPos();
                block(50.0f);
            };
            size == PanelSize::Tight ? tight_panel("Speed", draw) : panel("Speed", draw);
        });
        PanelMargins m = panel_margins(size);
        auto f = frames(ui);
        ASSERT_EQ(f.size(), 1u);
        EXPECT_FLOAT_EQ(f[0]->rect.min.x, start.x);
        EXPECT_FLOAT_EQ(f[0]->rect.width(), avail);
        const DrawRecord* title = ui.find_text("SPEED");
        ASSERT_NE(title, nullptr);
        EXPECT_FLOAT_EQ(title->rect.min.x, start.x + m.x);
        EXPECT_FLOAT_EQ(title->rect.min.y, start.y + m.y);
        EXPECT_FLOAT_EQ(title->size, 11.0f);
        EXPECT_EQ(title->face, ui::Face::Bold);
        EXPECT_EQ(title->colour, ui::look_accent());
        EXPECT_FLOAT_EQ(body.x, start.x + m.x);
        EXPECT_GE(body.y, title->rect.max.y + m.gap);
        EXPECT_FLOAT_EQ(f[0]->rect.max.y, body.y + 50.0f + m.y);
    }
}

TEST(Panel, ItsChromeIsKnownBeforeItIsDrawn) {
    for (PanelSize size : {PanelSize::Normal, PanelSize::Tight}) {
        for (float scale : {1.0f, 1.15f, 1.3f}) {
            ui::testing::HeadlessUi ui;
            ui::active_look().text_scale = scale;
            float known = 0.0f;
            float drawn = 0.0f;
            ui.frame([&] {
                known = panel_chrome_height(size);
                const float top = ImGui::GetCursorScreenPos().y;
                size == PanelSize::Tight ? tight_panel("Speed", [] { block(137.0f); }) : panel("Speed", [] { block(137.0f); });
                drawn = ImGui::GetCursorScreenPos().y - top - 137.0f;
            });
            EXPECT_FLOAT_EQ(known, drawn) << scale;
        }
    }
}

TEST(Panel, HeadingsLoudUpperCasesUnicodePlainKeepsTheTitle) {
    ui::testing::HeadlessUi ui;
    ui.frame([] { panel("grip and load", [] {}); });
    EXPECT_NE(ui.find_text("GRIP AND LOAD"), nullptr);
    ui.frame([] { panel("шины", [] {}); });
    EXPECT_NE(ui.find_text("ШИНЫ"), nullptr);
    ui::active_look().headings_loud = false;
    ui.frame([] { panel("grip and load", [] {}); });
    EXPECT_NE(ui.find_text("grip and load"), nullptr);
}

TEST(Panel, TitleScalesEdgeWidthAndGroundFollowTheLook) {
    ui::testing::HeadlessUi ui;
    ui::ActiveLook& look = ui::active_look();
    look.present = true;
    look.text_scale = 1.15f;
    look.edge_width = 0.0001f;
    look.ground_factor = 0.0001f;
    ui.frame([] { panel("TYRES", [] {}); });
    EXPECT_NEAR(ui.find_text("TYRES")->size, 12.65f, 1e-5);
    ASSERT_EQ(frames(ui).size(), 1u);
    EXPECT_FLOAT_EQ(frames(ui)[0]->width, 0.0001f);
    ui::Theme theme = ui::current_theme();
    auto fill = [&] { return ui.records(DrawRecord::Kind::Fill).back()->colour; };
    EXPECT_EQ(fill(), theme.window_background);

    look.ground_factor = 2.2f;
    look.edge_width = 0.0f;
    ui.frame([] { panel("TYRES", [] {}); });
    EXPECT_EQ(fill(), theme.widget_fill);
    EXPECT_FLOAT_EQ(frames(ui)[0]->width, 1.0f);

    look.ground_factor = 1.0f;
    ui.frame([] { panel("TYRES", [] {}); });
    EXPECT_EQ(fill(), ui::mix_colour(theme.window_background, theme.widget_fill, 0.55f));
}

TEST(Panel, MotionOffNeverFadesRisesOrGlows) {
    ui::testing::HeadlessUi ui;
    ImVec2 start;
    ui.mouse(ImVec2(100.0f, 20.0f));
    for (int i = 0; i < 5; ++i) {
        ui.frame([&] {
            start = ImGui::GetCursorScreenPos();
            panel("TYRES", [] { block(40.0f); });
        });
        ASSERT_EQ(frames(ui).size(), 1u);
        EXPECT_EQ(frames(ui)[0]->colour, ui::current_theme().stroke) << "frame " << i;
        EXPECT_FLOAT_EQ(frames(ui)[0]->rect.min.y, start.y);
        EXPECT_EQ(ui.find_text("TYRES")->colour, ui::look_accent());
    }
}

TEST(Panel, RevealFadesInAndRisesByTheStrength) {
    struct Case {
        float strength;
        bool rise;
        float first_offset;
    };
    for (Case c : {Case{0.5f, true, 7.0f}, Case{1.0f, true, 14.0f}, Case{0.0f, true, 14.0f}, Case{1.0f, false, 0.0f}}) {
        ui::testing::HeadlessUi ui;
        ui::motion_state().on = true;
        ui::motion_state().strength = c.strength;
        ui::motion_state().rise = c.rise;
        ui::motion_state().cascade = false;
        ImVec2 start;
        auto draw = [&] {
            start = ImGui::GetCursorScreenPos();
            panel("TYRES", [] { block(40.0f); });
        };
        ui.frame(draw);
        EXPECT_FLOAT_EQ(frames(ui)[0]->rect.min.y - start.y, c.first_offset) << c.strength;
        EXPECT_EQ(ui.find_text("TYRES")->colour.a, 0) << "fully transparent at first";
        float reveal = ui::reveal_time(ui::motion_state());
        ui.frame(draw, reveal / 2.0f);
        EXPECT_NEAR(frames(ui)[0]->rect.min.y - start.y, c.first_offset / 2.0f, 1.0f / 32.0f);
        EXPECT_NEAR(ui.find_text("TYRES")->colour.a, 128, 1);
        ui.frame(draw, reveal);
        EXPECT_FLOAT_EQ(frames(ui)[0]->rect.min.y, start.y);
        EXPECT_EQ(ui.find_text("TYRES")->colour, ui::look_accent());
    }
}

TEST(Panel, HoverGlowAppearsOneFrameLateAndFades) {
    ui::testing::HeadlessUi ui;
    ui::motion_state().on = true;
    ui::motion_state().cascade = false;
    const float step = 0.055f;  // hover time is 0.22 s: four steps
    auto draw = [] { panel("TYRES", [] { block(60.0f); }); };
    ui.mouse_away();
    for (int i = 0; i < 10; ++i) ui.frame(draw, step);  // revealed
    ui::Rgba8 plain = ui::current_theme().stroke;
    ui::Rgba8 lit = ui::mix_colour(plain, ui::look_accent(), 0.55f);
    ASSERT_EQ(frames(ui)[0]->colour, plain);

    ui.mouse(ImVec2(100.0f, 40.0f));
    ui.frame(draw, step);
    EXPECT_EQ(frames(ui)[0]->colour, plain) << "the glow follows the pointer one frame late";
    ui.frame(draw, step);
    EXPECT_EQ(frames(ui)[0]->colour, ui::mix_colour(plain, ui::look_accent(), 0.55f * 0.25f));
    ui.frame(draw, step);
    ui.frame(draw, step);
    ui.frame(draw, step);
    EXPECT_EQ(frames(ui)[0]->colour, lit);

    ui.mouse_away();
    ui.frame(draw, step);
    EXPECT_EQ(frames(ui)[0]->colour, lit);
    ui.frame(draw, step);
    EXPECT_EQ(frames(ui)[0]->colour, ui::mix_colour(plain, ui::look_accent(), 0.55f * 0.75f));
    for (int i = 0; i < 4; ++i) ui.frame(draw, step);
    EXPECT_EQ(frames(ui)[0]->colour, plain);

    // Lift style off: no glow even while hovered.
    ui::motion_state().lift = false;
    ui.mouse(ImVec2(100.0f, 40.0f));
    for (int i = 0; i < 6; ++i) ui.frame(draw, step);
    EXPECT_EQ(frames(ui)[0]->colour, plain);
}

TEST(Panel, PointerOverThePartScrolledOutOfTheAreaIsNotAHover) {
    ui::testing::HeadlessUi ui;
    ui::motion_state().on = true;
    ui::motion_state().cascade = false;
    auto draw = [] {
        ImGui::BeginChild("area", ImVec2(400.0f, 100.0f), false);
        panel("LONG", [] { block(400.0f); });
        ImGui::EndChild();
    };
    ui.mouse(ImVec2(100.0f, 300.0f));  // below the child, over where the panel would extend
    for (int i = 0; i < 12; ++i) ui.frame(draw, 0.05f);
    EXPECT_EQ(frames(ui)[0]->colour, ui::current_theme().stroke);
    ui.mouse(ImVec2(100.0f, 60.0f));
    for (int i = 0; i < 12; ++i) ui.frame(draw, 0.05f);
    EXPECT_EQ(frames(ui)[0]->colour, ui::mix_colour(ui::current_theme().stroke, ui::look_accent(), 0.55f));
}

TEST(Panel, ReturnsWhatTheContentsReturn) {
    ui::testing::HeadlessUi ui;
    int got = 0;
    ui.frame([&] { got = panel("A", [] { return 42; }); });
    EXPECT_EQ(got, 42);
}

float frame_height(const DrawRecord* r) { return r->rect.height(); }

TEST(Rows, ShorterPanelIsPaddedFromTheSecondFrame) {
    ui::testing::HeadlessUi ui;
    auto draw = [] {
        panel_pair("telemetry-tyres", "TYRES", [] { block(120.0f); }, "BRAKES", [] { block(80.0f); });
    };
    ui.frame(draw);
    auto f = frames(ui);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_NEAR(frame_height(f[0]) - frame_height(f[1]), 40.0f, 1e-3) << "first frame: natural heights";
    EXPECT_LT(f[0]->rect.max.x, f[1]->rect.min.x);
    EXPECT_NEAR(f[0]->rect.width(), f[1]->rect.width(), 1e-3);
    ui.frame(draw);
    f = frames(ui);
    EXPECT_NEAR(frame_height(f[0]), frame_height(f[1]), 1e-3);
    EXPECT_FLOAT_EQ(f[0]->rect.min.y, f[1]->rect.min.y);
}

TEST(Rows, HalfAPixelOrLessAddsNoSpace) {
    ui::testing::HeadlessUi ui;
    auto draw = [] {
        panel_pair("half", "A", [] { block(80.0f); ui::add_space(0.4f); }, "B", [] { block(80.0f); });
    };
    ui.frame(draw);
    ui.frame(draw);
    auto f = frames(ui);
    EXPECT_NEAR(frame_height(f[0]) - frame_height(f[1]), 0.4f, 1e-3);
}

TEST(Rows, GrowthIsFollowedOneFrameLaterAndTrioColumnsShareTheHeight) {
    ui::testing::HeadlessUi ui;
    float left = 60.0f;
    auto draw = [&] {
        panel_trio("analysis-car", "A", [&] { block(left); }, "B", [] { block(90.0f); }, "C", [] { block(30.0f); });
    };
    ui.frame(draw);
    ui.frame(draw);
    auto f = frames(ui);
    ASSERT_EQ(f.size(), 3u);
    EXPECT_NEAR(frame_height(f[0]), frame_height(f[1]), 1e-3);
    EXPECT_NEAR(frame_height(f[2]), frame_height(f[1]), 1e-3);
    float before = frame_height(f[1]);
    left = 150.0f;
    ui.frame(draw);
    f = frames(ui);
    EXPECT_NEAR(frame_height(f[0]) - before, 60.0f, 1e-3);
    EXPECT_NEAR(frame_height(f[1]), before, 1e-3) << "no space is added in the frame of the growth";
    ui.frame(draw);
    f = frames(ui);
    EXPECT_NEAR(frame_height(f[1]), frame_height(f[0]), 1e-3);
    EXPECT_NEAR(frame_height(f[2]), frame_height(f[0]), 1e-3);
    left = 10.0f;  // the tallest shrinks: the others follow a frame later
    ui.frame(draw);
    ui.frame(draw);
    f = frames(ui);
    EXPECT_LT(frame_height(f[1]), before + 1.0f);
    EXPECT_NEAR(frame_height(f[0]), frame_height(f[1]), 1e-3);
}

TEST(Rows, TheRowIdAloneNamesTheKeptHeight) {
    ui::testing::HeadlessUi ui;
    ui.frame([] { panel_pair("shared", "A", [] { block(200.0f); }, "B", [] { block(20.0f); }); });
    // Another place, another ID scope, the same row id: the kept 200 px apply at once.
    ui.frame([] {
        ImGui::PushID("elsewhere");
        panel_pair("shared", "C", [] { block(20.0f); }, "D", [] { block(20.0f); });
        ImGui::PopID();
    });
    auto f = frames(ui);
    EXPECT_NEAR(frame_height(f[0]), frame_height(f[1]), 1e-3);
    EXPECT_GT(frame_height(f[0]), 200.0f);
    ui.frame([] { panel_pair("shared", "C", [] { block(20.0f); }, "D", [] { block(20.0f); }); });
    EXPECT_LT(frame_height(frames(ui)[0]), 100.0f);
}

TEST(Rows, ResultsComeBackInColumnOrder) {
    ui::testing::HeadlessUi ui;
    std::tuple<int, std::monostate> pair;
    std::tuple<char, int, float> trio;
    ui.frame([&] {
        pair = panel_pair("r1", "A", [] { return 7; }, "B", [] {});
        trio = panel_trio("r2", "A", [] { return 'x'; }, "B", [] { return 2; }, "C", [] { return 0.5f; });
    });
    EXPECT_EQ(std::get<0>(pair), 7);
    EXPECT_EQ(trio, std::make_tuple('x', 2, 0.5f));
}

}  // namespace
}  // namespace korvane::widgets
