#include <gtest/gtest.h>

#include "look/palettes.h"

#include <chrono>
#include <string>

#include "ui/anim.h"
#include "ui/area.h"
#include "ui/colour.h"
#include "ui/fonts.h"
#include "ui/look.h"
#include "ui/motion.h"
#include "ui/painter.h"
#include "ui/repaint.h"
#include "ui/testing/headless.h"

namespace korvane::ui {
namespace {

TEST(Colour, MixRoundsHalfUpPerChannelAlphaIncluded) {
    struct Case {
        Rgba8 a, b;
        float t;
        Rgba8 want;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {255, 255, 255, 255}, 0.0f, {0, 0, 0, 0}},
        {{0, 0, 0, 0}, {255, 255, 255, 255}, 1.0f, {255, 255, 255, 255}},
        {{10, 10, 15, 255}, {18, 18, 18, 18}, 0.55f, {14, 14, 17, 125}},
        {{0, 180, 255, 255}, {255, 255, 255, 255}, 0.28f, {71, 201, 255, 255}},
        {{100, 100, 100, 100}, {200, 200, 200, 200}, 1.5f, {250, 250, 250, 250}},
        {{100, 100, 100, 100}, {200, 200, 200, 200}, 3.0f, {255, 255, 255, 255}},
        {{100, 100, 100, 100}, {0, 0, 0, 0}, 2.0f, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mix_colour(c.a, c.b, c.t), c.want) << c.t;
    }
}

TEST(Colour, FadesArePremultiplied) {
    EXPECT_EQ(faded(rgb(0, 180, 255), 0.5f), (Rgba8{0, 90, 128, 128}));
    EXPECT_EQ(faded(rgb(0, 180, 255), 0.75f), (Rgba8{0, 135, 191, 191}));
    EXPECT_EQ(faded(rgb(255, 50, 50), 0.0f), (Rgba8{0, 0, 0, 0}));
    EXPECT_EQ(faded(white, 2.0f), white);
    // The tinted card of an orange accent: fill ×0.1 at alpha 26, edge ×0.5 at alpha 128.
    EXPECT_EQ(scaled_with_alpha(rgb(255, 176, 46), 0.1f, 26), (Rgba8{26, 18, 5, 26}));
    EXPECT_EQ(scaled_with_alpha(rgb(255, 176, 46), 0.5f, 128), (Rgba8{128, 88, 23, 128}));
}

TEST(Colour, PainterConvertsToStraightAlphaAndBack) {
    EXPECT_EQ(to_imgui(transparent), 0u);
    EXPECT_EQ(to_imgui(rgb(0, 180, 255)), IM_COL32(0, 180, 255, 255));
    EXPECT_EQ(to_imgui(Rgba8{18, 18, 18, 18}), IM_COL32(255, 255, 255, 18));
    EXPECT_EQ(to_imgui(Rgba8{0, 90, 128, 128}), IM_COL32(0, 179, 255, 128));
    // A premultiplied channel above alpha (not a valid colour) saturates instead of wrapping.
    EXPECT_EQ(to_imgui(Rgba8{200, 0, 0, 100}), IM_COL32(255, 0, 0, 100));
    EXPECT_EQ(from_imgui(IM_COL32(255, 255, 255, 18)), (Rgba8{18, 18, 18, 18}));
}

TEST(Look, BuiltInColoursUntilALookIsPresentAndThemeOfDarkAndLight) {
    testing::HeadlessUi ui;
    EXPECT_EQ(look_accent(), rgb(0, 180, 255));
    EXPECT_EQ(look_warning(), rgb(255, 220, 50));
    EXPECT_EQ(look_alarm(), rgb(255, 50, 50));
    EXPECT_EQ(look_good(), rgb(63, 208, 127));
    EXPECT_EQ(emphasis_colour(), rgb(255, 165, 0));
    active_look().accent = 0xffb02e;
    EXPECT_EQ(look_accent(), rgb(0, 180, 255)) << "colours of a look that is not present";
    active_look().present = true;
    EXPECT_EQ(look_accent(), rgb(255, 176, 46));
    active_look().one_colour = true;
    EXPECT_EQ(emphasis_colour(), rgb(255, 176, 46));

    Theme dark = current_theme();
    EXPECT_FALSE(dark.light);
    EXPECT_EQ(dark.widget_fill, (Rgba8{18, 18, 18, 18}));
    EXPECT_EQ(dark.stroke, rgb(60, 70, 90));
    // Captions are the text 40 % of the way to the background, opaque, where that reads.
    EXPECT_EQ(dark.weak_text, from_hex(mix_rgb(0xdcdce6, 0x0a0a0f, 0.4)));

    ActiveLook paper;
    paper.present = true;
    paper.background = 0xf0ece0;
    paper.text = 0x202020;
    Theme light = theme_of(paper);
    EXPECT_TRUE(light.light);
    EXPECT_EQ(light.widget_fill.a, 31);
    EXPECT_EQ(light.widget_fill.r, 4);  // 32 × 0.12
}

TEST(Look, TextScaleZeroCountsAsOne) {
    testing::HeadlessUi ui;
    active_look().text_scale = 0.0f;
    EXPECT_FLOAT_EQ(scaled(11.0f), 11.0f);
    active_look().text_scale = 1.15f;
    EXPECT_FLOAT_EQ(scaled(11.0f), 12.65f);
    EXPECT_FLOAT_EQ(scaled(14.0f), 16.1f);
}

TEST(Motion, HoverAndMeterTimes) {
    struct Case {
        bool on;
        float strength, pace, hover, meter;
    };
    const Case cases[] = {
        {false, 1.0f, 1.6f, 0.12f, 0.18f},
        {true, 0.0f, 0.0f, 0.22f, 0.35f},
        {true, 0.0f, 1.0f, 0.22f, 0.35f},
        {true, 0.5f, 1.0f, 0.17f, 0.265f},
        {true, 1.0f, 1.6f, 1.6f * 0.22f, 1.6f * 0.35f},
        {true, 0.5f, 0.6f, 0.6f * 0.17f, 0.6f * 0.265f},
        {true, 0.0f, 1.6f, 1.6f * 0.22f, 0.56f},
    };
    for (const Case& c : cases) {
        MotionState m;
        m.on = c.on;
        m.strength = c.strength;
        m.pace = c.pace;
        EXPECT_NEAR(hover_time(m), c.hover, 1e-6) << c.strength << " " << c.pace;
        EXPECT_NEAR(meter_time(m), c.meter, 1e-6) << c.strength << " " << c.pace;
    }
}

TEST(Motion, CascadeDelayGrowsDownTheScreenAndIsCapped) {
    MotionState m;
    m.on = true;
    EXPECT_FLOAT_EQ(cascade_delay(m, 0.0f, 800.0f), 0.0f);
    EXPECT_FLOAT_EQ(cascade_delay(m, 400.0f, 800.0f), 0.275f);
    EXPECT_FLOAT_EQ(cascade_delay(m, 5000.0f, 800.0f), 0.55f);
    m.strength = 0.5f;
    EXPECT_FLOAT_EQ(cascade_delay(m, 800.0f, 800.0f), 0.275f);
    EXPECT_FLOAT_EQ(cascade_delay(m, -10.0f, 0.0f), 0.0f);
}

TEST(Animation, BoolMovesLinearlyAndValueTakesTheSameTimeWhateverTheDistance) {
    AnimationStore s;
    EXPECT_FLOAT_EQ(s.animate_bool(1, false, 0.2f, 0.0, 0.0f), 0.0f);
    EXPECT_NEAR(s.animate_bool(1, true, 0.2f, 0.05, 0.0f), 0.25f, 1e-6);
    EXPECT_NEAR(s.animate_bool(1, true, 0.2f, 0.10, 0.0f), 0.5f, 1e-6);
    EXPECT_TRUE(s.moving(1));
    EXPECT_NEAR(s.animate_bool(1, false, 0.2f, 0.15, 0.0f), 0.25f, 1e-6);
    EXPECT_FLOAT_EQ(s.animate_bool(1, true, 0.2f, 5.0, 0.0f), 1.0f);
    EXPECT_FALSE(s.moving(1));

    EXPECT_FLOAT_EQ(s.animate_value(2, 0.2f, 0.18f, 0.0), 0.2f);  // first seen: at once
    EXPECT_FLOAT_EQ(s.animate_value(2, 0.8f, 0.18f, 1.0), 0.2f);
    EXPECT_NEAR(s.animate_value(2, 0.8f, 0.18f, 1.09), 0.5f, 1e-5);
    EXPECT_NEAR(s.animate_value(2, 0.8f, 0.18f, 1.18), 0.8f, 1e-6);
    // A retarget mid-way starts from what is shown and still takes the full time.
    EXPECT_FLOAT_EQ(s.animate_value(3, 0.0f, 1.0f, 0.0), 0.0f);
    EXPECT_FLOAT_EQ(s.animate_value(3, 1.0f, 1.0f, 0.0), 0.0f);
    EXPECT_NEAR(s.animate_value(3, 0.9f, 1.0f, 0.5), 0.5f, 1e-6);
    EXPECT_NEAR(s.animate_value(3, 0.9f, 1.0f, 1.0), 0.7f, 1e-6);
    EXPECT_NEAR(s.animate_value(3, 0.9f, 1.0f, 1.5), 0.9f, 1e-6);
    // Once the time is over, exactly the target and at rest: 187.7 + (19.7 − 187.7) rounds
    // to 19.699997, which stayed "moving" and asked for a frame at every refresh.
    EXPECT_FLOAT_EQ(s.animate_value(4, 187.7f, 0.12f, 0.0), 187.7f);
    EXPECT_FLOAT_EQ(s.animate_value(4, 19.7f, 0.12f, 1.0), 187.7f);
    EXPECT_EQ(s.animate_value(4, 19.7f, 0.12f, 2.0), 19.7f);
    EXPECT_FALSE(s.moving(4));
}

TEST(Repaint, KeepsTheEarliestDeadline) {
    using namespace std::chrono_literals;
    RepaintDeadline d;
    auto t0 = RepaintClock::time_point{} + 100s;
    EXPECT_DOUBLE_EQ(d.take_wait(t0, 1s), 1.0);
    d.request_at(t0 + 500ms);
    d.request_at(t0 + 33ms);
    d.request_at(t0 + 2s);
    EXPECT_NEAR(d.take_wait(t0, 1s), 0.033, 1e-9);
    EXPECT_FALSE(d.deadline());
    d.request_at(t0 - 1s);
    EXPECT_DOUBLE_EQ(d.take_wait(t0, 1s), 0.0);
    request_repaint_after(std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(repaint_requested());
    EXPECT_LE(take_repaint_wait(1s), 1e-3);
}

TEST(Fonts, EveryFaceCarriesTheProgramsSymbolsWithoutFallback) {
    testing::HeadlessUi ui;
    const char32_t wanted[] = {U'—', U'–', U'·', U'»', U'→', U'°', U'▾', U'▲', U'●', U'▶', U'❚', U'Δ',
                               U'…', U'✅', U'Ж', U'я', U'ё', U'é', U'%', U'−'};
    for (Face face : {Face::Sans, Face::Bold, Face::Mono}) {
        for (float px : {11.0f, 13.0f, 14.0f, 34.0f}) {
            ImFont* font = font_for(face, px);
            ASSERT_NE(font, nullptr);
            for (char32_t c : wanted) {
                EXPECT_NE(font->FindGlyphNoFallback(static_cast<ImWchar>(c)), nullptr)
                    << "face " << static_cast<int>(face) << " px " << px << " U+" << std::hex
                    << static_cast<unsigned>(c);
            }
        }
    }
}

TEST(Fonts, PicksTheSmallestBakedSizeAtOrAbove) {
    testing::HeadlessUi ui;
    EXPECT_FLOAT_EQ(font_for(Face::Sans, 11.0f)->FontSize, 11.0f);
    EXPECT_FLOAT_EQ(font_for(Face::Sans, 12.5f)->FontSize, 14.0f);
    EXPECT_FLOAT_EQ(font_for(Face::Mono, 13.0f)->FontSize, 13.0f);
    EXPECT_FLOAT_EQ(font_for(Face::Bold, 34.0f)->FontSize, 34.0f);
    EXPECT_FLOAT_EQ(font_for(Face::Bold, 500.0f)->FontSize, 26.0f * 1.7f);
}

TEST(Area, AutoIdsCountPerFrameAndPerIdScope) {
    testing::HeadlessUi ui;
    ImGuiID first[3] = {};
    ImGuiID again[3] = {};
    auto draw = [](ImGuiID* out) {
        out[0] = next_auto_id();
        out[1] = next_auto_id();
        ImGui::PushID("inner");
        out[2] = next_auto_id();
        ImGui::PopID();
    };
    ui.frame([&] { draw(first); });
    ui.frame([&] { draw(again); });
    EXPECT_NE(first[0], first[1]);
    EXPECT_NE(first[0], first[2]);
    EXPECT_EQ(first[0], again[0]);
    EXPECT_EQ(first[1], again[1]);
    EXPECT_EQ(first[2], again[2]);
    EXPECT_FLOAT_EQ(snap_32(7.01f), 7.0f);
    EXPECT_FLOAT_EQ(snap_32(1.0f / 64.0f), 1.0f / 32.0f);
    EXPECT_FLOAT_EQ(snap_32(-1.0f / 64.0f), -1.0f / 32.0f);
}

TEST(Area, OpacityFadesEveryPainterOfTheAreaForOneFrame) {
    testing::HeadlessUi ui;
    ui.frame([] {
        set_area_opacity(0.5f);
        Painter().fill_rect({{0, 0}, {10, 10}}, rgb(0, 180, 255));
    });
    ASSERT_EQ(ui.records(DrawRecord::Kind::Fill).size(), 1u);
    EXPECT_EQ(ui.records(DrawRecord::Kind::Fill)[0]->colour, (Rgba8{0, 90, 128, 128}));
    ui.frame([] { Painter().fill_rect({{0, 0}, {10, 10}}, rgb(0, 180, 255)); });
    EXPECT_EQ(ui.records(DrawRecord::Kind::Fill)[0]->colour, rgb(0, 180, 255));
}

TEST(Harness, UnbalancedBeginFailsTheTest) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            testing::HeadlessUi ui;
            ui.frame([] { ImGui::Begin("never ended"); });
        },
        "");
}

}  // namespace
}  // namespace korvane::ui

namespace korvane::ui {
namespace {

TEST(Harness, InjectedKeysTextAndWheelReachImGui) {
    testing::HeadlessUi ui;
    char buf[32] = "";
    bool enter = false;
    float wheel = 0.0f;
    auto draw = [&](bool focus) {
        if (focus) ImGui::SetKeyboardFocusHere();
        ImGui::InputText("##name", buf, sizeof buf);
        enter = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter));
        wheel = ImGui::GetIO().MouseWheel;
    };
    ui.frame([&] { draw(true); });
    ui.frame([&] { draw(false); });  // the field takes the focus
    ui.type("monza");
    ui.frame([&] { draw(false); });
    EXPECT_STREQ(buf, "monza");
    ui.key(ImGuiKey_Enter, true);
    ui.wheel(-1.0f);
    ui.frame([&] { draw(false); });
    EXPECT_TRUE(enter);
    EXPECT_FLOAT_EQ(wheel, -1.0f);
    ui.frame([&] { draw(false); });
    EXPECT_FLOAT_EQ(wheel, 0.0f) << "a wheel turn lasts one frame";
}

}  // namespace
}  // namespace korvane::ui
