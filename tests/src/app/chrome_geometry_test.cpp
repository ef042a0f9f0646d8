#include "app/chrome_geometry.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

const Box k_window{0, 0, 1280, 800};

TEST(TitleBar, DragZoneLeavesTheCaptionButtonsOut) {
    const Box bar{0, 0, 1280, k_title_bar_height};
    const Box zone = title_drag_zone(bar, k_window);
    EXPECT_TRUE(zone.contains(10, 10));
    EXPECT_TRUE(zone.contains(1280 - 103, 10));
    EXPECT_FALSE(zone.contains(1280 - 101, 10));  // within 102 px of the right end
    EXPECT_FALSE(zone.contains(10, 38));
    // Clipped: a bar wider than the visible area reacts only where it is seen.
    EXPECT_FLOAT_EQ(title_drag_zone({0, 0, 3000, 38}, k_window).x1, 1280.0f);
}

TEST(ResizeBands, SixPixelsAlongEachEdge) {
    const auto bands = resize_bands(k_window, k_window);
    struct Case {
        float x, y;
        int band;  // -1: none
    };
    const Case cases[] = {
        {3, 400, 0},    {5.9f, 400, 0}, {6, 400, -1},  {1277, 400, 1}, {1273, 400, -1},
        {640, 797, 2},  {640, 4, 3},    {640, 400, -1},
    };
    for (const auto& c : cases) {
        int hit = -1;
        for (int i = 0; i < 4; ++i) {
            if (hit < 0 && bands[static_cast<std::size_t>(i)].box.contains(c.x, c.y)) {
                hit = i;
            }
        }
        EXPECT_EQ(hit, c.band) << c.x << "," << c.y;
    }
    EXPECT_EQ(bands[0].edge, WindowEdge::West);
    EXPECT_EQ(bands[1].edge, WindowEdge::East);
    EXPECT_EQ(bands[2].edge, WindowEdge::South);
    EXPECT_EQ(bands[3].edge, WindowEdge::North);
}

TEST(CaptionGlyphs, SizesFollowTheButtonWidth) {
    const auto dash = caption_lines(0, 15, 12, 30);
    EXPECT_FLOAT_EQ(dash[0].x0, 15 - 6.6f);
    EXPECT_FLOAT_EQ(dash[0].x1, 15 + 6.6f);
    EXPECT_FLOAT_EQ(dash[0].y0, 12);
    const auto cross = caption_lines(2, 15, 12, 30);
    EXPECT_FLOAT_EQ(cross[0].x0, 9);
    EXPECT_FLOAT_EQ(cross[0].y0, 6);
    EXPECT_FLOAT_EQ(cross[1].y0, 18);
    const Box sq = caption_square(15, 12, 30);
    EXPECT_FLOAT_EQ(sq.width(), 12);
}

}  // namespace
}  // namespace korvane
