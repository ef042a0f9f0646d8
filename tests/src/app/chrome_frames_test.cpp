#include <gtest/gtest.h>

#include <imgui.h>

#include "app/chrome.h"
#include "ui/look.h"
#include "ui/testing/headless.h"

namespace korvane {
namespace {

using ui::testing::HeadlessUi;

struct FakeCommands : WindowCommands {
    int moves = 0;
    std::vector<WindowEdge> resizes;
    std::vector<bool> maximise_requests;
    int minimises = 0;
    int closes = 0;
    bool is_maximised = false;

    void start_move() override { ++moves; }
    void begin_resize(WindowEdge e) override { resizes.push_back(e); }
    void set_maximised(bool m) override { maximise_requests.push_back(m); }
    void set_minimised() override { ++minimises; }
    void close() override { ++closes; }
    bool maximised() const override { return is_maximised; }
};

const Box k_window{0, 0, 1280, 800};

// The frame as the window draws it: bands first, then the bar from the top-left corner.
void chrome(std::string_view title, FakeCommands& commands) {
    resize_bands_step(k_window, commands);
    ImGui::SetCursorScreenPos(ImVec2(0, 0));
    title_bar(title, commands);
}

TEST(TitleBarFrames, NamesTheProgramAndTheScreen) {
    HeadlessUi ui;
    FakeCommands commands;
    ui.frame([&] { chrome("launcher", commands); });
    const auto* brand = ui.find_text("KORVANE");
    const auto* dot = ui.find_text("·");
    const auto* title = ui.find_text("launcher");
    ASSERT_TRUE(brand && dot && title);
    EXPECT_LT(brand->rect.min.x, dot->rect.min.x);
    EXPECT_LT(dot->rect.min.x, title->rect.min.x);
    EXPECT_EQ(brand->colour, ui::builtin_accent);
    EXPECT_EQ(title->colour, ui::current_theme().weak_text);
    for (const auto* t : {brand, dot, title}) {
        EXPECT_GT(t->rect.min.y, 0.0f);
        EXPECT_LT(t->rect.max.y, k_title_bar_height);  // inside the bar
    }

    ui.frame([&] { chrome("", commands); });
    EXPECT_TRUE(ui.find_text("KORVANE"));
    EXPECT_FALSE(ui.find_text("·"));
}

TEST(TitleBarFrames, BottomLineAndCaptionButtonsAtTheRightEnd) {
    HeadlessUi ui;
    FakeCommands commands;
    ui.frame([&] { chrome("DASHBOARD", commands); });
    bool bottom_line = false;
    float leftmost_glyph = 1e9f;
    for (const auto* l : ui.records(ui::DrawRecord::Kind::Line)) {
        if (l->rect.min.y == l->rect.max.y && l->rect.min.y > 36.0f && l->rect.min.y < 38.0f &&
            l->rect.max.x - l->rect.min.x > 1000.0f) {
            bottom_line = true;
        }
        if (l->rect.min.y < 38.0f && l->rect.max.x - l->rect.min.x < 20.0f) {
            leftmost_glyph = std::min(leftmost_glyph, std::min(l->rect.min.x, l->rect.max.x));
        }
    }
    EXPECT_TRUE(bottom_line);
    const float gap = ImGui::GetStyle().ItemSpacing.x;
    EXPECT_GT(leftmost_glyph, 1280.0f - 6 - 90 - 2 * gap);  // the three glyphs at the right end
}

TEST(TitleBarFrames, PressesMoveMaximiseAndCloseTheWindow) {
    HeadlessUi ui;
    FakeCommands commands;
    auto draw = [&] { chrome("DASHBOARD", commands); };

    ui.click({400, 20}, draw);
    EXPECT_EQ(commands.moves, 1);
    EXPECT_TRUE(commands.resizes.empty());

    // In the caption buttons' place but between two buttons: the bar does not move.
    const float gap = ImGui::GetStyle().ItemSpacing.x;
    ui.click({1280 - 6 - 60 - gap * 1.5f, 12}, draw);
    EXPECT_EQ(commands.moves, 1);
    EXPECT_TRUE(commands.maximise_requests.empty());

    ui.click({1280 - 6 - 15, 19}, draw);  // close, centred on its 30 × 24 box
    EXPECT_EQ(commands.closes, 1);
    EXPECT_EQ(commands.moves, 1);

    commands.is_maximised = true;
    ui.click({1280 - 6 - 30 - gap - 15, 19}, draw);
    ASSERT_EQ(commands.maximise_requests.size(), 1u);
    EXPECT_FALSE(commands.maximise_requests[0]);  // maximised → restore
    ui.click({1280 - 6 - 60 - 2 * gap - 15, 19}, draw);
    EXPECT_EQ(commands.minimises, 1);
}

TEST(TitleBarFrames, DoubleClickOnTheBarTogglesMaximised) {
    HeadlessUi ui;
    FakeCommands commands;
    auto draw = [&] { chrome("DASHBOARD", commands); };
    ui.click({500, 20}, draw);
    ui.mouse({500, 20}, true);
    ui.frame(draw, 0.05f);
    ASSERT_EQ(commands.maximise_requests.size(), 1u);
    EXPECT_TRUE(commands.maximise_requests[0]);
}

TEST(TitleBarFrames, BandsTakeThePressWithinSixPixelsOfAnEdge) {
    struct Case {
        ImVec2 at;
        std::optional<WindowEdge> edge;
    };
    const Case cases[] = {
        {{3, 400}, WindowEdge::West},   {{8, 400}, std::nullopt},        {{1277, 400}, WindowEdge::East},
        {{640, 797}, WindowEdge::South}, {{640, 3}, WindowEdge::North},  // over the title bar
    };
    for (const auto& c : cases) {
        HeadlessUi ui;
        FakeCommands commands;
        ui.click(c.at, [&] { chrome("DASHBOARD", commands); });
        if (c.edge) {
            ASSERT_EQ(commands.resizes.size(), 1u) << c.at.x << "," << c.at.y;
            EXPECT_EQ(commands.resizes[0], *c.edge);
            EXPECT_EQ(commands.moves, 0);  // the bar under the top band did not start a move
        } else {
            EXPECT_TRUE(commands.resizes.empty());
        }
    }
}

TEST(TitleBarFrames, CloseCrossFadesToTheAlarmColourOnHover) {
    HeadlessUi ui;
    FakeCommands commands;
    auto cross_colour = [&] {
        for (const auto* l : ui.records(ui::DrawRecord::Kind::Line)) {
            if (l->rect.min.x > 1280 - 36 && l->rect.min.y < 38 && l->rect.min.y != l->rect.max.y) {
                return l->colour;
            }
        }
        return ui::Rgba8{};
    };
    auto draw = [&] { chrome("DASHBOARD", commands); };
    ui.frame(draw);
    const ui::Rgba8 rest = cross_colour();
    EXPECT_EQ(rest, ui::current_theme().weak_text);
    ui.mouse({1280 - 21, 19});
    ui.frame(draw, 0.0f);
    ui.frame(draw, 0.06f);
    const ui::Rgba8 half = cross_colour();
    EXPECT_NE(half, rest);
    EXPECT_NE(half, ui::builtin_alarm);
    ui.frame(draw, 0.07f);
    EXPECT_EQ(cross_colour(), ui::builtin_alarm);
}

}  // namespace
}  // namespace korvane
