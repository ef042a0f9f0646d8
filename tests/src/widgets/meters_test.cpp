// Meters and the button in headless frames.

#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <functional>
#include <vector>

#include "ui/look.h"
#include "ui/motion.h"
#include "ui/testing/headless.h"
#include "widgets/button.h"
#include "widgets/meters.h"

namespace korvane::widgets {
namespace {

using ui::DrawRecord;

const ui::Rgba8 kColour = ui::rgb(63, 208, 127);

// The fills of the last frame in the given colour (the bar's filled part).
std::vector<const DrawRecord*> fills_in(const ui::testing::HeadlessUi& ui, ui::Rgba8 colour) {
    std::vector<const DrawRecord*> out;
    for (const DrawRecord* r : ui.records(DrawRecord::Kind::Fill))
        if (r->colour == colour) out.push_back(r);
    return out;
}

// The bar's background: the widget fill.
const DrawRecord* bar_background(const ui::testing::HeadlessUi& ui) {
    auto v = fills_in(ui, ui::current_theme().widget_fill);
    return v.empty() ? nullptr : v.front();
}

TEST(Meter, NewMeterShowsItsValueAtOnceThenMovesAtConstantSpeed) {
    ui::testing::HeadlessUi ui;
    float fraction = 0.2f;
    auto draw = [&] { meter("THROTTLE", fraction, "20 %", kColour); };
    ui.frame(draw);
    const DrawRecord* bg = bar_background(ui);
    ASSERT_NE(bg, nullptr);
    float w = bg->rect.width();
    EXPECT_FLOAT_EQ(bg->rect.height(), 8.0f);
    ASSERT_EQ(fills_in(ui, kColour).size(), 1u);
    EXPECT_NEAR(fills_in(ui, kColour)[0]->rect.width(), 0.2f * w, 0.5f);  // to the nearest pixel

    fraction = 0.8f;
    ui.frame(draw, 0.03f);  // the change is seen here: still at 0.2
    EXPECT_NEAR(fills_in(ui, kColour)[0]->rect.width(), 0.2f * w, 0.5f);  // to the nearest pixel
    for (int step = 1; step <= 6; ++step) {
        ui.frame(draw, 0.03f);  // meter_time is 0.18 s with motion off
        EXPECT_NEAR(fills_in(ui, kColour)[0]->rect.width(), (0.2f + 0.6f * step / 6.0f) * w, 0.5f) << step;
    }
    ui.frame(draw, 0.03f);
    EXPECT_NEAR(fills_in(ui, kColour)[0]->rect.width(), 0.8f * w, 0.5f);
}

TEST(Meter, MotionSettingsSlowTheBar) {
    ui::testing::HeadlessUi ui;
    ui::motion_state().on = true;
    ui::motion_state().pace = 1.6f;  // strength unset: 1.6 × 0.35 = 0.56 s
    float fraction = 0.0f;
    auto draw = [&] { meter("BRAKE", fraction, "", kColour); };
    ui.frame(draw);
    fraction = 1.0f;
    ui.frame(draw, 0.01f);
    ui.frame(draw, 0.28f);
    float w = bar_background(ui)->rect.width();
    EXPECT_NEAR(fills_in(ui, kColour)[0]->rect.width(), 0.5f * w, 0.5f);
}

TEST(Meter, FractionIsClampedAndLabelsSitOnOneLine) {
    ui::testing::HeadlessUi ui;
    ui.frame([] {
        meter("OVER", 1.7f, "170 %", kColour);
        meter("UNDER", -0.2f, "-20 %", kColour);
    });
    auto full = fills_in(ui, kColour);
    ASSERT_EQ(full.size(), 1u) << "the empty bar draws no fill";
    EXPECT_NEAR(full[0]->rect.width(), bar_background(ui)->rect.width(), 1e-3);
    const DrawRecord* label = ui.find_text("OVER");
    const DrawRecord* value = ui.find_text("170 %");
    EXPECT_FLOAT_EQ(label->rect.min.y, value->rect.min.y);
    EXPECT_FLOAT_EQ(label->size, 11.0f);
    EXPECT_EQ(label->colour, ui::current_theme().weak_text);
    EXPECT_EQ(value->colour, kColour);
    EXPECT_EQ(value->face, ui::Face::Bold);
    EXPECT_NEAR(value->rect.max.x, bar_background(ui)->rect.max.x, 1e-3) << "value flush right";
    // 7 px after a meter: the next label starts 7 px (plus item spacing) under the first bar.
    const DrawRecord* next = ui.find_text("UNDER");
    EXPECT_NEAR(next->rect.min.y - bar_background(ui)->rect.max.y, 7.0f + ImGui::GetStyle().ItemSpacing.y, 1.0f);
}

TEST(Meter, PercentMeterShowsWholePercentAndFillsTheFractionToThePixel) {
    ui::testing::HeadlessUi ui;
    ui.frame([] { percent_meter("CONSISTENCY", 45.4f); });
    ASSERT_NE(ui.find_text("45 %"), nullptr);
    EXPECT_EQ(ui.find_text("45 %")->colour, ui::look_accent());
    float w = bar_background(ui)->rect.width();
    EXPECT_NEAR(fills_in(ui, ui::look_accent())[0]->rect.width(), 0.454f * w, 0.5f);
}

// A fill ends on a pixel edge: a figure that moves by less than a pixel (a tyre worn by a
// thousandth of its tread) draws the same, so the window has nothing to draw again; one that
// moves a pixel moves the fill's end. Meter and balance meter alike, settled after each change.
TEST(Meter, AFillEndsOnAPixelEdgeSoAMoveWithinAPixelDrawsTheSame) {
    ui::testing::HeadlessUi ui;
    for (const bool balance : {false, true}) {
        float v = 0.5f;
        const auto draw = [&] {
            if (balance) balance_meter("LATERAL", v, "", kColour);
            else meter("TREAD", v, "", kColour);
        };
        const auto fill = [&] {
            for (int i = 0; i < 3; ++i) ui.frame(draw, 0.5f);
            const auto f = fills_in(ui, kColour);
            return f.empty() ? ui::Rect{} : f[0]->rect;
        };
        const ui::Rect first = fill();
        const float w = bar_background(ui)->rect.width() * (balance ? 0.5f : 1.0f);
        EXPECT_EQ(first.max.x, std::round(first.max.x)) << balance;
        v = 0.5f + 0.1f / w;
        const ui::Rect within = fill();
        EXPECT_EQ(within.min.x, first.min.x) << balance;
        EXPECT_EQ(within.max.x, first.max.x) << balance;
        v = 0.5f + 1.0f / w;
        EXPECT_EQ(fill().max.x, first.max.x + 1.0f) << balance;
    }
}

TEST(Meter, TicksOnlyWhenBarsAreMarked) {
    ui::testing::HeadlessUi ui;
    ui.frame([] { meter("A", 0.5f, "", kColour); });
    EXPECT_TRUE(ui.records(DrawRecord::Kind::Line).empty());
    ui::active_look().bars_marked = true;
    ui.frame([] { meter("A", 0.5f, "", kColour); });
    auto ticks = ui.records(DrawRecord::Kind::Line);
    ASSERT_EQ(ticks.size(), 3u);
    const DrawRecord* bg = bar_background(ui);
    for (int q = 0; q < 3; ++q) {
        EXPECT_NEAR(ticks[q]->rect.min.x, bg->rect.min.x + bg->rect.width() * (q + 1) / 4.0f, 1e-3);
        EXPECT_EQ(ticks[q]->colour, ui::faded(ui::current_theme().weak_text, 0.55f));
    }
}

TEST(BalanceMeter, FillsFromTheCentre) {
    struct Case {
        float balance;
        float from, to;  // of the bar width, 0 = left edge
        bool filled;
    };
    for (Case c : {Case{-1.0f, 0.0f, 0.5f, true}, Case{0.5f, 0.5f, 0.75f, true}, Case{0.0005f, 0, 0, false},
                   Case{3.0f, 0.5f, 1.0f, true}}) {
        ui::testing::HeadlessUi ui;
        ui.frame([&] { balance_meter("STEERING", c.balance, "", kColour); });
        const DrawRecord* bg = bar_background(ui);
        auto fill = fills_in(ui, kColour);
        ASSERT_EQ(fill.size(), c.filled ? 1u : 0u) << c.balance;
        if (c.filled) {
            EXPECT_NEAR(fill[0]->rect.min.x, bg->rect.min.x + c.from * bg->rect.width(), 1e-3);
            EXPECT_NEAR(fill[0]->rect.max.x, bg->rect.min.x + c.to * bg->rect.width(), 1e-3);
        }
        auto centre = ui.records(DrawRecord::Kind::Line);
        ASSERT_EQ(centre.size(), 1u);
        EXPECT_NEAR(centre[0]->rect.min.x, bg->rect.min.x + 0.5f * bg->rect.width(), 1e-3);
    }
}

TEST(FractionBar, ClaimsAtLeast122PxAndKeepsA24PxBar) {
    ui::testing::HeadlessUi ui;
    ImVec2 after;
    ui.frame([&] {
        ImGui::BeginChild("narrow", ImVec2(100.0f, 60.0f), false, ImGuiWindowFlags_NoScrollbar);
        fraction_bar(0.5f, "1:24.012  +0.56", kColour);
        after = ImGui::GetItemRectSize();
        ImGui::EndChild();
    });
    EXPECT_GE(after.x, 122.0f);
    const DrawRecord* bg = bar_background(ui);
    ASSERT_NE(bg, nullptr);
    EXPECT_GE(bg->rect.width(), 24.0f);
    const DrawRecord* text = ui.find_text("1:24.012  +0.56");
    EXPECT_EQ(text->colour, kColour);
    EXPECT_LT(text->rect.max.x, bg->rect.min.x);
}

struct ButtonRun {
    ui::testing::HeadlessUi ui;
    bool secondary = false;
    std::string caption = "SAVE";
    bool clicked = false;
    void frame(float dt = 1.0f / 60.0f) {
        ui.frame([&] { clicked = button(caption, secondary); }, dt);
    }
    const DrawRecord* box() const { return ui.records(DrawRecord::Kind::Fill).at(0); }
};

TEST(Button, SizeIgnoresTheTextScaleAndAClickIsReportedOnce) {
    ButtonRun b;
    b.caption = "ÉÀ";
    ui::active_look().text_scale = 1.32f;
    b.frame();
    EXPECT_FLOAT_EQ(b.box()->rect.width(), 42.4f);
    EXPECT_FLOAT_EQ(b.box()->rect.height(), 30.0f);
    const DrawRecord* caption = b.ui.find_text("ÉÀ");
    EXPECT_FLOAT_EQ(caption->size, 13.0f);
    EXPECT_EQ(caption->face, ui::Face::Mono);
    EXPECT_EQ(caption->colour, ui::black);

    ImVec2 inside(b.box()->rect.min.x + 5.0f, b.box()->rect.min.y + 5.0f);
    b.ui.mouse(inside);
    b.frame();
    EXPECT_FALSE(b.clicked);
    b.ui.mouse(inside, true);
    b.frame();
    EXPECT_FALSE(b.clicked);
    b.ui.mouse(inside, false);
    b.frame();
    EXPECT_TRUE(b.clicked);
    b.frame();
    EXPECT_FALSE(b.clicked);
}

TEST(Button, EmptyCaptionIsStillClickable) {
    ButtonRun b;
    b.caption = "";
    b.frame();
    EXPECT_FLOAT_EQ(b.box()->rect.width(), 26.0f);
    ImVec2 inside(b.box()->rect.min.x + 3.0f, b.box()->rect.min.y + 3.0f);
    b.ui.mouse(inside);
    b.frame();
    b.ui.mouse(inside, true);
    b.frame();
    b.ui.mouse(inside, false);
    b.frame();
    EXPECT_TRUE(b.clicked);
}

TEST(Button, HoverLightensOverHoverTimeAndSecondaryCaptionTurnsBlackHalfway) {
    ButtonRun b;
    b.secondary = true;
    b.frame();
    ui::Rgba8 base = ui::current_theme().widget_fill;
    EXPECT_EQ(b.box()->colour, base);
    EXPECT_EQ(b.ui.find_text("SAVE")->colour, ui::look_accent());
    ImVec2 inside(b.box()->rect.min.x + 5.0f, b.box()->rect.min.y + 5.0f);
    b.ui.mouse(inside);
    b.frame(0.03f);  // motion off: 0.12 s, a quarter a step
    EXPECT_EQ(b.box()->colour, ui::mix_colour(base, ui::white, 0.28f * 0.25f));
    EXPECT_EQ(b.ui.find_text("SAVE")->colour, ui::look_accent());
    b.frame(0.03f);
    EXPECT_EQ(b.ui.find_text("SAVE")->colour, ui::black) << "m = 0.5";
    b.frame(0.03f);
    b.frame(0.03f);
    EXPECT_EQ(b.box()->colour, ui::mix_colour(base, ui::white, 0.28f));
    // The edge: 1 px accent, inside.
    auto strokes = b.ui.records(DrawRecord::Kind::Stroke);
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0]->colour, ui::look_accent());
    EXPECT_FLOAT_EQ(strokes[0]->width, 1.0f);
}

TEST(Button, PrimaryCaptionStaysBlackWhileHovered) {
    ButtonRun b;
    b.frame();
    EXPECT_EQ(b.box()->colour, ui::look_accent());
    ImVec2 inside(b.box()->rect.min.x + 5.0f, b.box()->rect.min.y + 5.0f);
    b.ui.mouse(inside);
    for (int i = 0; i < 6; ++i) {
        b.frame(0.03f);
        EXPECT_EQ(b.ui.find_text("SAVE")->colour, ui::black);
    }
}

}  // namespace
}  // namespace korvane::widgets
