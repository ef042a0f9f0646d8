#include "engineer/camber.h"

#include <gtest/gtest.h>

#include "engineer_fixture.h"

namespace korvane {
namespace {

using testing::EngineerRun;

constexpr float k_rad_per_degree = 1.0f / 57.29578f;

EngineerRun cornered(std::array<float, 4> spreads, std::uint32_t samples = 60) {
    EngineerRun run;
    run.state.capabilities.tyre_edge_temps = true;
    run.state.corner_samples = samples;
    run.state.corner_spread = spreads;
    return run;
}

TEST(Camber, NeedsSixtyCorneringReadingsThenSpeaksAtOnce) {
    EXPECT_TRUE(cornered({18.0f, 8.0f, 8.0f, 8.0f}, 59).pass().empty());
    EngineerRun run = cornered({18.0f, 8.0f, 8.0f, 8.0f}, 60);
    EXPECT_EQ(run.pass().size(), 1u);
    EXPECT_EQ(run.pass().size(), 1u);

    EngineerRun no_edges = cornered({18.0f, 8.0f, 8.0f, 8.0f}, 600);
    no_edges.state.capabilities.tyre_edge_temps = false;
    EXPECT_TRUE(no_edges.pass().empty());
}

TEST(Camber, SpreadsOnTheLinesAreInNeitherList) {
    EXPECT_TRUE(cornered({2.0f, 15.0f, 2.0f, 15.0f}).pass().empty());
}

TEST(Camber, InnerEdgeOverheatingOnTheFronts) {
    EngineerRun run = cornered({16.4f, 18.2f, 8.0f, 8.0f}, 240);
    const auto advice = run.pass();
    ASSERT_EQ(advice.size(), 1u);
    const Advice& a = advice[0];
    EXPECT_EQ(a.category, "Suspension");
    EXPECT_EQ(a.topic, "Camber");
    EXPECT_EQ(a.headline, "Fronts inner edge overheating (I-O: 18°C)");
    EXPECT_EQ(a.action, "Less neg. camber. If maxed -> stiffen ARB");
    EXPECT_EQ(a.severity, Severity::Warn);
    EXPECT_FLOAT_EQ(a.score, 0.8f);
    ASSERT_EQ(a.items.size(), 2u);
    EXPECT_EQ(a.items[1].label, "FR I-O");
    EXPECT_EQ(a.items[1].unit, "°C");
    EXPECT_FLOAT_EQ(a.items[1].value, 18.2f);
    EXPECT_FLOAT_EQ(a.items[1].target, 8.0f);
    EXPECT_EQ(a.detail->why,
              "the tyre is leaning far enough that the inner shoulder carries the corner alone");
    EXPECT_EQ(a.detail->what_it_did, "Fronts I-O 18°C");
    EXPECT_EQ(a.detail->check_next, "the I/M/O spread on Fronts next run out: 8°C is the window");
    EXPECT_EQ(a.detail->readings, (std::vector<float>{16.4f, 18.2f}));
    EXPECT_EQ(a.detail->reading_weight, 240u);
}

TEST(Camber, EvenOrOuterHotterVerdict) {
    const struct {
        float rear_left;
        float rear_right;
        std::string headline;
    } cases[] = {
        {-1.0f, 1.5f, "Rears outer edge hotter (I-O: -1°C)"},
        {0.5f, 1.5f, "Rears heated too evenly (I-O: 0°C)"},  // 0.5 to even
        {1.5f, 1.9f, "Rears heated too evenly (I-O: 2°C)"},
    };
    for (const auto& c : cases) {
        EngineerRun run = cornered({8.0f, 8.0f, c.rear_left, c.rear_right});
        const auto advice = run.pass();
        ASSERT_EQ(advice.size(), 1u);
        EXPECT_EQ(advice[0].headline, c.headline);
        EXPECT_EQ(advice[0].severity, Severity::Info);
        EXPECT_FLOAT_EQ(advice[0].score, 0.7f);
        EXPECT_EQ(advice[0].detail->check_next,
                  "the I/M/O spread on Rears next run out: 8°C is the window");
    }
}

TEST(Camber, LargeListBeforeSmallList) {
    EngineerRun run = cornered({18.0f, 8.0f, 1.0f, 8.0f});
    const auto advice = run.pass();
    ASSERT_EQ(advice.size(), 2u);
    EXPECT_EQ(advice[0].headline, "FL inner edge overheating (I-O: 18°C)");
    EXPECT_EQ(advice[1].headline, "RL heated too evenly (I-O: 1°C)");
}

TEST(Camber, LiveCamberInTheAction) {
    const struct {
        float left_deg;
        float right_deg;
        std::string action;
    } cases[] = {
        {-3.0f, 3.0f, "More neg. camber (now: -3.0°). If maxed -> soften ARB"},
        {0.04f, -0.04f, "More neg. camber. If maxed -> soften ARB"},
        {-2.0f, 3.0f, "More neg. camber (now: -2.5°). If maxed -> soften ARB"},
    };
    for (const auto& c : cases) {
        EngineerRun run = cornered({1.0f, 1.0f, 8.0f, 8.0f});
        run.car.camber_rad = {c.left_deg * k_rad_per_degree, c.right_deg * k_rad_per_degree, 0.0f,
                              0.0f};
        const auto advice = run.pass();
        ASSERT_EQ(advice.size(), 1u);
        EXPECT_EQ(advice[0].action, c.action);
    }
}

TEST(Camber, FahrenheitShowsDifferencesWithoutTheOffset) {
    EngineerRun run = cornered({8.0f, 18.2f, 8.0f, 8.0f});
    run.state.config.temp_unit = TempUnit::Fahrenheit;
    const auto advice = run.pass();
    ASSERT_EQ(advice.size(), 1u);
    EXPECT_EQ(advice[0].headline, "FR inner edge overheating (I-O: 33°F)");
    EXPECT_EQ(advice[0].detail->check_next,
              "the I/M/O spread on FR next run out: 14°F is the window");
    EXPECT_EQ(advice[0].items[0].unit, "°F");
    EXPECT_NEAR(advice[0].items[0].value, 32.76f, 1e-4f);
    EXPECT_NEAR(advice[0].items[0].target, 14.4f, 1e-5f);
    EXPECT_EQ(advice[0].detail->readings, std::vector<float>{18.2f});
}

}  // namespace
}  // namespace korvane
