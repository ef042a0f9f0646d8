#include <gtest/gtest.h>

#include <cmath>

#include "look/backdrop.h"

namespace korvane {
namespace {

TEST(Backdrop, WavePointsAcrossAnEightHundredPointWindow) {
    const BackdropRect r{0.0f, 0.0f, 1200.0f, 800.0f};
    const float base = (r.y0 + r.y1) * 0.5f + 0.26f * 800.0f;
    EXPECT_FLOAT_EQ(base, 608.0f);
    const BackdropWave w1 = k_backdrop_waves[0];
    const auto first = backdrop_wave_points(0.0f, w1.offset, w1.frequency, r, base, w1.amplitude, 0, 190);
    ASSERT_EQ(first.size(), 191u);
    EXPECT_FLOAT_EQ(first.front().x, 0.0f);
    EXPECT_FLOAT_EQ(first.front().y, base);  // θ = 0 at the left edge at t = 0
    EXPECT_FLOAT_EQ(first.back().x, 1200.0f);
    EXPECT_FLOAT_EQ(first[95].x, 600.0f);
    for (const BackdropWave& w : k_backdrop_waves) {
        for (float phase : {0.0f, 0.13f, 0.5f, 0.99f}) {
            for (const auto& p : backdrop_wave_points(phase, w.offset, w.frequency, r, base, w.amplitude, 0, 190)) {
                EXPECT_LE(std::abs(p.y - base), w.amplitude * 800.0f + 1e-3f);
            }
        }
    }
    for (std::size_t k = 1; k < 3; ++k) {
        const BackdropWave w = k_backdrop_waves[k];
        const auto pts = backdrop_wave_points(0.0f, w.offset, w.frequency, r, base, w.amplitude, 0, 0);
        ASSERT_EQ(pts.size(), 1u);
        EXPECT_GT(std::abs(pts[0].y - base), 1.0f) << "wave " << k + 1;
    }
}

TEST(Backdrop, RangesAndPhase) {
    const BackdropRect r{10.0f, 20.0f, 200.0f, 120.0f};
    EXPECT_TRUE(backdrop_wave_points(0.0f, 0.0f, 1.0f, r, 50.0f, 0.1f, 5, 4).empty());
    const auto mid = backdrop_wave_points(0.0f, 0.0f, 1.0f, r, 50.0f, 0.1f, 95, 96);
    ASSERT_EQ(mid.size(), 2u);
    EXPECT_FLOAT_EQ(mid[0].x, 10.0f + 190.0f * 95.0f / 190.0f);

    EXPECT_FLOAT_EQ(backdrop_phase(0.0), 0.0f);
    EXPECT_FLOAT_EQ(backdrop_phase(11.0), 0.5f);
    EXPECT_NEAR(backdrop_phase(22.0), 0.0f, 1e-6f);
    EXPECT_NEAR(backdrop_phase(49.5), 0.25f, 1e-6f);
}

TEST(Backdrop, HaloDiscsLargestAndClearestFirst) {
    const auto discs = halo_discs(800.0f);
    EXPECT_FLOAT_EQ(discs.front().radius, 440.0f);
    EXPECT_FLOAT_EQ(discs.front().opacity, 0.0f);
    EXPECT_FLOAT_EQ(discs.back().radius, 440.0f / 12.0f);
    EXPECT_FLOAT_EQ(discs.back().opacity, 11.0f / 12.0f * 0.034f);
    for (std::size_t i = 1; i < discs.size(); ++i) {
        EXPECT_LT(discs[i].radius, discs[i - 1].radius);
        EXPECT_GT(discs[i].opacity, discs[i - 1].opacity);
    }
}

}  // namespace
}  // namespace korvane
