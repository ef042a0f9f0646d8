#include "app/app_icon.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace korvane {
namespace {

using Px = std::array<int, 4>;

Px at(const IconPixels& px, int x, int y) {
    const auto* p = &px[static_cast<std::size_t>((y * k_icon_size + x) * 4)];
    return {p[0], p[1], p[2], p[3]};
}

TEST(AppIcon, CornersFadeOutOverTheRoundedEdge) {
    const auto px = draw_app_icon();
    for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}}) {
        EXPECT_EQ(at(px, x, y), (Px{0, 0, 0, 0})) << x << "," << y;
    }
    EXPECT_EQ(at(px, 5, 2), (Px{10, 10, 15, 42}));
    EXPECT_EQ(at(px, 4, 3), (Px{10, 10, 15, 78}));
    EXPECT_EQ(at(px, 32, 32), (Px{10, 10, 15, 255}));
}

TEST(AppIcon, TheCursorBarIsHardEdged) {
    const auto px = draw_app_icon();
    for (int x = 38; x <= 55; ++x) {
        EXPECT_EQ(at(px, x, 47), (Px{255, 165, 0, 255})) << x;
    }
    EXPECT_EQ(at(px, 37, 47), (Px{10, 10, 15, 255}));
    EXPECT_EQ(at(px, 56, 47), (Px{10, 10, 15, 255}));
    for (int y : {44, 50}) {
        EXPECT_EQ(at(px, 40, y), (Px{255, 165, 0, 255})) << y;
    }
    for (int y : {43, 51}) {
        EXPECT_EQ(at(px, 40, y), (Px{10, 10, 15, 255})) << y;
    }
}

TEST(AppIcon, ChevronEdgesMixBackgroundAndPrimaryOnOpaquePixels) {
    const auto px = draw_app_icon();
    int mixed = 0;
    for (int y = 20; y < 60; ++y) {
        for (int x = 8; x < 36; ++x) {
            const Px p = at(px, x, y);
            if (p[0] <= 10 && p[2] > 15 && p[2] < 255) {  // between background and primary
                ++mixed;
                EXPECT_EQ(p[3], 255);
                // On the line from background to primary: green and blue move together.
                const float k = (p[2] - 15) / 240.0f;
                EXPECT_NEAR(p[1], 10 + k * 170, 1.5) << x << "," << y;
            }
        }
    }
    EXPECT_GT(mixed, 10);
    EXPECT_EQ(at(px, 32, 40), (Px{0, 180, 255, 255}));  // the chevron's vertex
}

TEST(AppIcon, MonogramInkStaysInsideItsBoxes) {
    const auto px = draw_app_icon();
    bool left_ink = false;
    bool right_ink = false;
    for (int y = 0; y < 38; ++y) {
        for (int x = 0; x < 64; ++x) {
            const Px p = at(px, x, y);
            if (p[3] == 0 || p[0] <= 10) {
                continue;  // transparent, background or chevron: only the orange ink counts
            }
            const bool in_first = x >= 11 && x <= 29 && y >= 3 && y <= 21;
            const bool in_second = x >= 34 && x <= 52 && y >= 3 && y <= 21;
            EXPECT_TRUE(in_first || in_second) << x << "," << y;
            left_ink |= in_first;
            right_ink |= in_second;
        }
    }
    EXPECT_TRUE(left_ink);
    EXPECT_TRUE(right_ink);
}

}  // namespace
}  // namespace korvane
