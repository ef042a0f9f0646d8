// The window's zoom: held to its range, and fonts baked at it so text keeps its size in points.

#include <gtest/gtest.h>

#include <imgui.h>

#include <limits>

#include "ui/fonts.h"
#include "ui/testing/headless.h"
#include "ui/text.h"
#include "ui/zoom.h"

namespace korvane::ui {
namespace {

TEST(Zoom, HeldToItsRange) {
    struct Case {
        float asked;
        float held;
    };
    const Case cases[] = {{1.25f, 1.25f}, {0.1f, k_zoom_min}, {9.0f, k_zoom_max}, {2.5f, 2.5f}};
    for (const Case& c : cases) {
        set_zoom_factor(c.asked);
        EXPECT_EQ(zoom_factor(), c.held) << c.asked;
    }
    set_zoom_factor(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(zoom_factor(), 2.5f) << "not a number leaves the zoom as it was";
    set_zoom_factor(1.0f);
}

TEST(Zoom, FontsAreBakedAtTheZoomAndMeasureTheSame) {
    testing::HeadlessUi ui;
    const TextStyle style = normal_style(14.0f);
    const ImVec2 at_one = text_size("Everything in the window, at once.", style);
    set_zoom_factor(2.0f);
    ASSERT_TRUE(fonts_need_rebuild());
    ASSERT_TRUE(build_fonts(*ImGui::GetIO().Fonts));
    ImFont* f = font_for(Face::Sans, 14.0f);
    EXPECT_FLOAT_EQ(f->FontSize, 28.0f);  // twice the pixels ...
    EXPECT_FLOAT_EQ(f->Scale, 0.5f);      // ... drawn at the same points
    const ImVec2 at_two = text_size("Everything in the window, at once.", style);
    EXPECT_NEAR(at_two.x, at_one.x, at_one.x * 0.03f);
    EXPECT_NEAR(at_two.y, at_one.y, 1.0f);
    set_zoom_factor(1.0f);
    ASSERT_TRUE(build_fonts(*ImGui::GetIO().Fonts));
}

}  // namespace
}  // namespace korvane::ui
