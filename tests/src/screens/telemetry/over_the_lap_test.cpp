// OVER THE LAP without a window: thinning the lap being driven, the plot height, the plots'
// lines.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "screens/telemetry/over_the_lap_figures.h"

namespace korvane {
namespace {

std::vector<TelemetryPoint> lap_of(std::size_t count) {
    std::vector<TelemetryPoint> points(count);
    for (std::size_t i = 0; i < count; ++i) {
        points[i].distance = static_cast<float>(i) / static_cast<float>(count - 1);
        points[i].time_ms = static_cast<std::int32_t>(i * 16);
    }
    return points;
}

std::vector<const TelemetryPoint*> refs(const std::vector<TelemetryPoint>& points) {
    std::vector<const TelemetryPoint*> out;
    for (const TelemetryPoint& p : points) out.push_back(&p);
    return out;
}

TEST(OverTheLap, PlotHeightIsAThirdLessThePanelClamped) {
    const struct {
        float available;
        float h;
    } cases[] = {{300, 56}, {600, 148}, {1000, 240}, {0, 56}, {-50, 56}, {std::nanf(""), 56}, {480, 108}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(over_the_lap_plot_height(c.available), c.h) << c.available;
}

TEST(OverTheLap, ShortLapsAreCopiedWhole) {
    std::vector<TelemetryPoint> lap = lap_of(600);
    lap[10].distance = 0.9f;  // whatever the distances
    lap[11].distance = std::nanf("");
    const std::vector<TelemetryPoint> thin = thin_lap_samples(refs(lap));
    ASSERT_EQ(thin.size(), 600u);
    EXPECT_EQ(thin[10].time_ms, lap[10].time_ms);
    EXPECT_TRUE(thin_lap_samples({}).empty());
}

TEST(OverTheLap, LongLapsKeepTheFirstPointOfEachSixHundredth) {
    const std::vector<TelemetryPoint> lap = lap_of(7000);
    const std::vector<TelemetryPoint> thin = thin_lap_samples(refs(lap));
    ASSERT_EQ(thin.size(), 601u);
    EXPECT_EQ(thin.front(), lap.front());
    EXPECT_EQ(thin.back(), lap.back());  // the first (and only) point that reaches 1
    for (std::size_t i = 1; i < thin.size(); ++i) {
        const auto bucket = static_cast<unsigned>(std::floor(thin[i].distance * 600.0f));
        const auto before = static_cast<unsigned>(std::floor(thin[i - 1].distance * 600.0f));
        EXPECT_EQ(bucket, before + 1) << i;
    }

    // 2,000 samples round a lap: one point per six-hundredth that holds a sample.
    const std::vector<TelemetryPoint> lap2 = lap_of(2000);
    const std::vector<TelemetryPoint> thin2 = thin_lap_samples(refs(lap2));
    EXPECT_EQ(thin2.size(), 601u);
}

TEST(OverTheLap, ABucketCrossedBackAndForthKeepsEachCrossing) {
    std::vector<TelemetryPoint> lap = lap_of(700);
    for (TelemetryPoint& p : lap) p.distance = 0.5f;
    // 0.5 and just below it lie in buckets 300 and 299.
    lap[100].distance = 0.4995f;
    lap[101].distance = 0.5f;
    lap[102].distance = 0.4995f;
    lap[200].distance = std::nanf("");  // bucket 0
    lap[300].distance = 7.0f;           // clamped to 1: bucket 600
    const std::vector<TelemetryPoint> thin = thin_lap_samples(refs(lap));
    std::vector<std::int32_t> kept;
    for (const TelemetryPoint& p : thin) kept.push_back(p.time_ms / 16);
    EXPECT_EQ(kept, (std::vector<std::int32_t>{0, 100, 101, 102, 103, 200, 201, 300, 301}));
}

TEST(OverTheLap, ThreePlotsWithTheirLines) {
    const PlotColours colours{ui::rgb(0, 180, 255), ui::rgb(63, 208, 127), ui::rgb(255, 220, 50), ui::rgb(255, 50, 50)};
    const std::array<LapPlot, 3> plots = over_the_lap_plots(colours);
    EXPECT_EQ(plots[0].title, "SPEED AND REVS");
    EXPECT_EQ(plots[1].title, "PEDALS");
    EXPECT_EQ(plots[2].title, "GRIP");
    EXPECT_EQ(plots[0].id, "tel-speed");
    EXPECT_EQ(plots[1].id, "tel-pedals");
    EXPECT_EQ(plots[2].id, "tel-grip");
    EXPECT_EQ(plots[0].y_max, 320.0);
    EXPECT_EQ(plots[1].y_max, 100.0);
    EXPECT_EQ(plots[2].y_min, -3.0);
    EXPECT_EQ(plots[2].y_max, 3.0);

    TelemetryPoint p;
    p.speed = 340.0f;  // beyond the range: handed on as it is
    p.gas = 0.5f;
    p.brake = 0.25f;
    p.lat_g = -3.4f;
    p.slip_avg = 0.12f;
    ASSERT_EQ(plots[0].lines.size(), 1u);
    ASSERT_EQ(plots[1].lines.size(), 2u);
    ASSERT_EQ(plots[2].lines.size(), 2u);
    EXPECT_EQ(plots[0].lines[0].value(p), 340.0f);
    EXPECT_EQ(plots[1].lines[0].value(p), 50.0f);
    EXPECT_EQ(plots[1].lines[1].value(p), 25.0f);
    EXPECT_EQ(plots[2].lines[0].value(p), -3.4f);
    EXPECT_EQ(plots[2].lines[1].value(p), 0.12f);

    EXPECT_EQ(plots[0].lines[0].unit, " km/h");
    EXPECT_EQ(plots[1].lines[0].name, "throttle");
    EXPECT_EQ(plots[2].lines[1].name, "slip");
    EXPECT_EQ(plots[2].lines[1].unit, "");
    EXPECT_EQ(plots[0].lines[0].colour, 0x00b4ffffu);
    EXPECT_EQ(plots[1].lines[0].colour, 0x3fd07fffu);
    EXPECT_EQ(plots[1].lines[1].colour, 0xff3232ffu);
    EXPECT_EQ(plots[2].lines[0].colour, 0x00b4ffffu);
    EXPECT_EQ(plots[2].lines[1].colour, 0xffdc32ffu);
}

}  // namespace
}  // namespace korvane
