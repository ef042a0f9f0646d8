#include "app/splash_geometry.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

const Box k_window{0, 0, 1600, 1000};

TEST(Splash, AtStartOnlyTheOpaqueBackground) {
    const auto f = splash_frame(0.0f, k_window);
    ASSERT_TRUE(f.visible);
    EXPECT_FLOAT_EQ(f.opacity, 1.0f);
    EXPECT_EQ(f.trace_last, -1);
    EXPECT_FLOAT_EQ(f.arm, 0.0f);
    EXPECT_FLOAT_EQ(f.arm_top.x, f.vertex.x);
    EXPECT_FALSE(f.bar);
    EXPECT_FALSE(f.name);
}

TEST(Splash, HalfASecondIn) {
    const auto f = splash_frame(0.5f, k_window);
    EXPECT_EQ(f.trace_last, 103);
    EXPECT_NEAR(f.arm, 0.9767f, 1e-3f);
    EXPECT_FALSE(f.bar);
    EXPECT_FALSE(f.name);
}

TEST(Splash, TheBarGrowsAndTheNameFadesIn) {
    const auto f = splash_frame(1.2f, k_window);
    ASSERT_TRUE(f.bar);
    EXPECT_NEAR(f.bar_box.width(), 0.34f * f.g, 1e-3f);  // fully grown after 0.86 s
    EXPECT_NEAR(f.bar_box.height(), 1.15f * 0.16f * f.g, 1e-3f);
    ASSERT_TRUE(f.name);
    EXPECT_EQ(f.name_white, 230u);  // 90 % white, fully faded in
    EXPECT_FLOAT_EQ(f.name_centre.y, f.bottom + 0.42f * f.g);
    EXPECT_EQ(f.trace_last, 120);
}

TEST(Splash, MarkSizeFollowsTheWindowHeightWithinLimits) {
    EXPECT_FLOAT_EQ(splash_frame(0.1f, {0, 0, 800, 600}).g, 132.0f);
    EXPECT_FLOAT_EQ(splash_frame(0.1f, {0, 0, 800, 2000}).g, 240.0f);
    EXPECT_FLOAT_EQ(splash_frame(0.1f, {0, 0, 800, 400}).g, 110.0f);
    const auto f = splash_frame(0.1f, {100, 50, 900, 650});
    EXPECT_FLOAT_EQ(f.cx, 500.0f);
    EXPECT_FLOAT_EQ(f.cy, 350.0f - 0.25f * 132.0f);
    EXPECT_FLOAT_EQ(f.left, f.cx - 0.575f * 132.0f);
}

TEST(Splash, FadesOutAndEnds) {
    EXPECT_FLOAT_EQ(splash_frame(1.5f, k_window).opacity, 1.0f);
    EXPECT_NEAR(splash_frame(1.89f, k_window).opacity, 0.5f, 1e-4f);
    EXPECT_FALSE(splash_frame(2.1f, k_window).visible);
    EXPECT_FALSE(splash_frame(30.0f, k_window).visible);
}

TEST(Splash, TraceIsOneSineAcrossTheWindowStartingUpwards) {
    const auto f = splash_frame(1.2f, k_window);
    const auto first = splash_trace_point(f, k_window, 0);
    const auto quarter = splash_trace_point(f, k_window, 30);
    const auto last = splash_trace_point(f, k_window, 120);
    EXPECT_FLOAT_EQ(first.x, 0.0f);
    EXPECT_FLOAT_EQ(last.x, 1600.0f);
    EXPECT_NEAR(first.y, f.cy + 0.05f * f.g, 1e-3f);
    EXPECT_NEAR(quarter.y, f.cy + 0.05f * f.g - 0.42f * f.g, 1e-3f);  // y grows downwards
}

TEST(Ease, ClampsAndEasesOut) {
    EXPECT_FLOAT_EQ(ease_out(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(ease_out(0.5f), 0.875f);
    EXPECT_FLOAT_EQ(ease_out(3.0f), 1.0f);
}

}  // namespace
}  // namespace korvane
