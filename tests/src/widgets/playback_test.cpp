// The playback bar: its arithmetic, then the bar in headless frames with a simulated mouse.

#include <gtest/gtest.h>

#include <imgui.h>

#include <optional>

#include "ui/testing/headless.h"
#include "widgets/playback.h"

namespace korvane::widgets {
namespace {

TEST(Playback, AdvanceWrapsPastTheEndAndCapsLongFrames) {
    // 4x on a 10 s lap, 0.1 s: +0.04.
    EXPECT_NEAR(playback_advance(0.99f, 0.1f, 4.0f, 10.0f), 0.03f, 1e-6f);
    EXPECT_NEAR(playback_advance(0.5f, 0.1f, 1.0f, 10.0f), 0.51f, 1e-6f);
    // A 2 s frame counts as 0.1 s.
    EXPECT_FLOAT_EQ(playback_advance(0.5f, 2.0f, 1.0f, 10.0f), playback_advance(0.5f, 0.1f, 1.0f, 10.0f));
    // Exactly 1 stays 1.
    EXPECT_EQ(playback_advance(1.0f, 0.0f, 1.0f, 10.0f), 1.0f);
    EXPECT_EQ(playback_advance(0.96f, 0.1f, 4.0f, 10.0f), 1.0f);
    // With no usable lap length one lap at 1x takes 90 s.
    for (float lap : {0.0f, 1.0f, -3.0f}) {
        EXPECT_EQ(playback_lap_seconds(lap), 90.0f);
        EXPECT_NEAR(playback_advance(0.0f, 0.09f, 1.0f, lap), 0.001f, 1e-7f);
    }
    EXPECT_EQ(playback_lap_seconds(1.5f), 1.5f);
}

TEST(Playback, StepsWrapIntoTheLap) {
    EXPECT_NEAR(playback_stepped(0.99f, 0.02f), 0.01f, 1e-6f);
    EXPECT_NEAR(playback_stepped(0.01f, -0.02f), 0.99f, 1e-6f);
    EXPECT_EQ(playback_stepped(0.98f, 0.02f), 0.0f);
    EXPECT_NEAR(playback_stepped(0.5f, -0.02f), 0.48f, 1e-6f);
    float p = playback_stepped(0.0f, -1e-9f);  // just below 0 comes round to just below 1 → 0
    EXPECT_GE(p, 0.0f);
    EXPECT_LT(p, 1.0f);
}

TEST(Playback, ScrubAndPaceTexts) {
    EXPECT_EQ(playback_scrub_position(100.0f, 100.0f, 400.0f), 0.0f);
    EXPECT_EQ(playback_scrub_position(500.0f, 100.0f, 400.0f), 1.0f);
    EXPECT_EQ(playback_scrub_position(200.0f, 100.0f, 400.0f), 0.25f);
    EXPECT_EQ(playback_scrub_position(-50.0f, 100.0f, 400.0f), 0.0f);
    EXPECT_EQ(playback_scrub_position(900.0f, 100.0f, 400.0f), 1.0f);
    EXPECT_EQ(playback_pace_text(83.4f), "1x is the pace it was driven — this lap took 83s");
    EXPECT_EQ(playback_pace_text(16.2f, false), "1x is the pace it is being driven — 16s of this lap so far")
        << "no lap time for a lap still being driven";
    EXPECT_EQ(playback_pace_text(1.0f), "drag the bar, or step a corner at a time");
    EXPECT_EQ(playback_pace_text(0.0f), "drag the bar, or step a corner at a time");
}

class PlaybackFrames : public ::testing::Test {
protected:
    void draw(float dt = 1.0f / 60.0f) {
        ui.frame([&] { playback_bar(state, lap_s, cursor); }, dt);
    }
    // The scrub bar: the one 14 px high fill the bar draws.
    ui::Rect bar() const {
        for (const ui::DrawRecord* r : ui.records(ui::DrawRecord::Kind::Fill)) {
            if (r->rect.height() == playback_scrub_height && r->rect.width() > 500.0f) return r->rect;
        }
        ADD_FAILURE() << "no scrub bar";
        return {};
    }
    ImVec2 centre_of(std::string_view text) const {
        const ui::DrawRecord* r = ui.find_text(text);
        if (r == nullptr) {
            ADD_FAILURE() << "no " << text;
            return {};
        }
        return ImVec2((r->rect.min.x + r->rect.max.x) * 0.5f, (r->rect.min.y + r->rect.max.y) * 0.5f);
    }
    void click(ImVec2 p, float dt = 1.0f / 60.0f) {
        ui.mouse(p, true);
        draw(dt);
        ui.mouse(p, false);
        draw(dt);
    }

    ui::testing::HeadlessUi ui;
    PlaybackState state;
    float lap_s = 90.0f;
    std::optional<float> cursor;
};

TEST_F(PlaybackFrames, ClicksAtTheEdgesGiveZeroAndOneAndStopPlayback) {
    draw();
    ui::Rect b = bar();
    state.position = 0.5f;
    state.playing = true;
    ui.mouse(ImVec2(b.min.x, b.min.y + 7.0f), true);
    draw();
    EXPECT_EQ(state.position, 0.0f);
    EXPECT_FALSE(state.playing);
    EXPECT_EQ(cursor, 0.0f);
    // Dragging past the left end stays at 0, then across to the right end.
    ui.mouse(ImVec2(b.min.x - 60.0f, b.min.y + 7.0f), true);
    draw();
    EXPECT_EQ(state.position, 0.0f);
    ui.mouse(ImVec2(b.max.x + 60.0f, b.min.y + 40.0f), true);
    draw();
    EXPECT_EQ(state.position, 1.0f);
    ui.mouse(ImVec2(b.max.x, b.min.y + 7.0f), false);
    draw();

    state.position = 0.3f;
    ui.mouse(ImVec2(b.max.x, b.min.y + 7.0f), true);
    draw();
    EXPECT_EQ(state.position, 1.0f);
    EXPECT_EQ(cursor, 1.0f);
    ui.mouse(ImVec2(b.max.x, b.min.y + 7.0f), false);
    draw();
    EXPECT_NE(ui.find_text("100%"), nullptr);
}

TEST_F(PlaybackFrames, PlayWritesTheCursorAtOnceAndPauseLeavesIt) {
    draw();
    EXPECT_EQ(cursor, std::nullopt);  // nothing moved: the cursor is left to the plots
    click(centre_of("▶"), 0.05f);
    EXPECT_TRUE(state.playing);
    ASSERT_TRUE(cursor.has_value());
    EXPECT_EQ(*cursor, state.position);
    draw(0.05f);
    EXPECT_NEAR(state.position, 0.05f / 90.0f, 1e-6f);
    EXPECT_EQ(*cursor, state.position);

    ImVec2 pause = centre_of("❚❚");
    ui.mouse(pause, true);
    draw(0.05f);
    float published = *cursor;
    ui.mouse(pause, false);
    draw(0.05f);
    EXPECT_FALSE(state.playing);
    // The pausing frame still advanced once, but the cursor keeps the last published value.
    EXPECT_GT(state.position, published);
    EXPECT_EQ(*cursor, published);
}

TEST_F(PlaybackFrames, StepBackWhilePlayingAdvancesFirstThenStopsAndPublishes) {
    state.position = 0.5f;
    state.playing = true;
    lap_s = 10.0f;
    draw(0.1f);
    ImVec2 back = centre_of("<<");
    ui.mouse(back, true);
    draw(0.1f);
    float before = state.position;
    ui.mouse(back, false);
    draw(0.1f);
    EXPECT_NEAR(state.position, before + 0.01f - 0.02f, 1e-6f);
    EXPECT_FALSE(state.playing);
    EXPECT_EQ(cursor, state.position);
}

TEST_F(PlaybackFrames, ChipsSetTheSpeedWithoutStartingPlayback) {
    draw();
    click(centre_of("4x"));
    EXPECT_EQ(state.speed, 4.0f);
    EXPECT_FALSE(state.playing);
    const ui::DrawRecord* chip = ui.find_text("4x");
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->colour, ui::black);  // the selected chip is lettered in black on the accent
    EXPECT_NE(ui.find_text("0.25x")->colour, ui::black);
    EXPECT_NE(ui.find_text("1x is the pace it was driven — this lap took 90s"), nullptr);
}

}  // namespace
}  // namespace korvane::widgets
