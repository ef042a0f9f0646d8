// OVER THE LAP without a window: the plots' lines.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "screens/telemetry/over_the_lap_figures.h"

namespace korvane {
namespace {

TEST(OverTheLap, ThreePlotsWithTheirLines) {
    const PlotColours colours{ui::rgb(0, 180, 255), ui::rgb(63, 208, 127), ui::rgb(255, 220, 50), ui::rgb(255, 50, 50)};
    const std::array<LapPlot, 3> plots = over_the_lap_plots(colours);
    EXPECT_EQ(plots[0].title, "SPEED") << "it plots the speed alone";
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
