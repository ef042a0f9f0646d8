#include "telemetry/sample.h"

#include <gtest/gtest.h>

#include "telemetry/reading.h"

namespace korvane {
namespace {

TEST(SampleFromReading, MapsTheReadingOntoTheSample) {
    Reading r;
    r.session.track_position = 0.42f;
    r.session.current_lap_ms = 41000;
    r.session.car_position_m = {12.5f, 3.0f, -250.0f};
    r.car.speed_kmh = 187.0f;
    r.car.throttle = 0.6f;
    r.car.steer_angle = -0.2f;
    r.car.gear = 4;
    r.car.acc_g = {1.3f, 1.05f, -0.9f};
    r.car.wheel_slip = {0.1f, 0.2f, 0.3f, 0.4f};
    r.car.brake_bias = 0.565f;
    r.car.tc_in_action = 0.25f;
    r.car.tc = 7;  // the setting, not the activity
    r.car.force_feedback = 1.2f;
    r.car.tyre_temp_middle_c = {80, 81, 82, 83};
    r.car.ride_height_m = {0.05f, 0.07f};
    r.car.rpm = 6500;

    const TelemetryPoint p = sample_from_reading(r);
    EXPECT_EQ(p.distance, 0.42f);
    EXPECT_EQ(p.time_ms, 41000);
    EXPECT_EQ(p.speed, 187.0f);
    EXPECT_EQ(p.gas, 0.6f);
    EXPECT_EQ(p.steer, -0.2f);
    EXPECT_EQ(p.gear, 4);
    EXPECT_EQ(p.rpms, 6500u);
    EXPECT_EQ(p.lat_g, 1.3f);
    EXPECT_EQ(p.lon_g, -0.9f);
    EXPECT_EQ(p.detail.vertical_g, 1.05f);
    EXPECT_FLOAT_EQ(p.slip_avg, 0.25f);
    EXPECT_EQ(p.x, 12.5f);
    EXPECT_EQ(p.y, -250.0f);
    EXPECT_TRUE(p.detail.measured);
    EXPECT_FLOAT_EQ(p.detail.brake_bias, 56.5f);
    EXPECT_EQ(p.detail.tc, 0.25f);
    EXPECT_EQ(p.detail.ffb, 1.2f);
    EXPECT_EQ(p.detail.tyre_temp_middle_c, r.car.tyre_temp_middle_c);
    EXPECT_EQ(p.detail.ride_height_m, r.car.ride_height_m);

    r.car.rpm = -40;  // engine speed cannot be negative in a sample
    EXPECT_EQ(sample_from_reading(r).rpms, 0u);
}

}  // namespace
}  // namespace korvane
