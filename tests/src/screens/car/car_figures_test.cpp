// THE CAR's figures: tread colours, the wheels' summaries, the body's roll, the meters and
// the two tables' values.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "screens/car/car_figures.h"

namespace korvane::car {
namespace {

TEST(CarFigures, TreadColourScale) {
    const struct {
        float v, low, high;
        ui::Rgba8 expected;
    } cases[] = {
        {0.0f, 75, 100, ui::rgb(60, 60, 60)},    {-5.0f, 75, 100, ui::rgb(60, 60, 60)},
        {75.0f, 75, 100, ui::rgb(63, 208, 127)}, {100.0f, 75, 100, ui::rgb(63, 208, 127)},
        {74.5f, 75, 100, ui::rgb(0, 179, 255)},  {0.01f, 75, 100, ui::rgb(0, 60, 255)},
        {150.0f, 75, 100, ui::rgb(255, 60, 60)}, {100.5f, 75, 100, ui::rgb(255, 119, 60)},
        {400.0f, 75, 100, ui::rgb(255, 0, 60)},  {0.5f, 0, 100, ui::rgb(63, 208, 127)},
    };
    for (const auto& c : cases) EXPECT_EQ(tread_colour(c.v, c.low, c.high), c.expected) << c.v;
}

TEST(CarFigures, WheelSummariesFollowTheCapabilities) {
    Reading r;
    r.car.tyre_core_temp_c = {84.4f, 0, 120, 60};
    r.car.tyre_pressure_psi = {27.46f, 27, 27, 27};
    r.car.tyre_wear = {96.6f, 90, 90, 90};
    r.car.brake_pad_mm = {11.25f, 9, 9, 9};
    r.car.tyre_temp_inner_c = {90, 90, 90, 90};
    r.car.tyre_temp_middle_c = {80, 80, 80, 80};
    r.car.tyre_temp_outer_c = {60, 60, 60, 60};
    const TemperatureWindows w{{650, 650, 500, 500}, 75, 100};

    r.capabilities.tyre_wear = true;
    r.capabilities.brake_wear = true;
    r.capabilities.tyre_edge_temps = true;
    auto s = wheel_summaries(r, w);
    EXPECT_EQ(s[0].core_text, "84 °C");
    EXPECT_EQ(s[0].pressure_text, "27.5 psi");
    EXPECT_EQ(s[0].wear_text, "97% tread");
    EXPECT_TRUE(s[0].edges_known);
    EXPECT_EQ(s[0].inner_colour, ui::rgb(63, 208, 127));
    EXPECT_EQ(s[0].outer_colour, tread_colour(60, 75, 100));
    EXPECT_EQ(s[0].core_colour, ui::rgb(63, 208, 127));
    EXPECT_EQ(s[1].core_colour, ui::rgb(60, 60, 60));
    EXPECT_EQ(s[2].core_colour, tread_colour(120, 75, 100));

    r.capabilities.tyre_wear = false;  // pad thickness instead of tread
    s = wheel_summaries(r, w);
    EXPECT_EQ(s[0].wear_text, "11.2 mm pad");
    EXPECT_EQ(s[1].wear_text, "9.0 mm pad");

    r.capabilities = {};
    s = wheel_summaries(r, w);
    EXPECT_EQ(s[0].wear_text, "—");
    EXPECT_FALSE(s[0].edges_known);
}

TEST(CarFigures, RollNeedsAModelWithWheelsATrackAndALearntSign) {
    std::vector<ModelPoint> outline(20, ModelPoint{0, 0});
    const std::array<ModelWheel, 4> wheels{{{{0.8f, 1.4f}, {}, {}},
                                            {{-0.8f, 1.4f}, {}, {}},
                                            {{0.8f, -1.3f}, {}, {}},
                                            {{-0.8f, -1.3f}, {}, {}}}};
    CarShapeView shape{outline, 4.6f, 2.0f, {}, wheels};
    const std::array<float, 4> travel{0.030f, 0.040f, 0.030f, 0.040f};  // right 0.01 above left

    const std::optional<float> roll = body_roll(&shape, 1.0f, travel);
    ASSERT_TRUE(roll);
    EXPECT_NEAR(*roll, std::atan2(0.01f, 1.6f), 1e-6f);
    EXPECT_NEAR(*roll, 0.00625f, 1e-5f);
    EXPECT_NEAR(*body_roll(&shape, -1.0f, travel), -*roll, 1e-7f);

    EXPECT_FALSE(body_roll(nullptr, 1.0f, travel));
    EXPECT_FALSE(body_roll(&shape, 0.0f, travel)) << "sign not learnt";
    CarShapeView no_wheels = shape;
    no_wheels.wheels.reset();
    EXPECT_FALSE(body_roll(&no_wheels, 1.0f, travel));
    std::array<ModelWheel, 4> narrow = wheels;
    narrow[0].at[0] = 0.24f;
    narrow[1].at[0] = -0.25f;
    CarShapeView narrow_shape = shape;
    narrow_shape.wheels = narrow;
    EXPECT_FALSE(body_roll(&narrow_shape, 1.0f, travel)) << "a front track under 0.5 m";
    narrow[0].at[0] = 0.25f;
    narrow_shape.wheels = narrow;
    EXPECT_TRUE(body_roll(&narrow_shape, 1.0f, travel)) << "exactly 0.5 m";
}

TEST(CarFigures, LoadAndSlipMeters) {
    Reading r;
    r.car.wheel_load = {6000, 7500, -120, 3000};
    r.car.wheel_slip = {0.33f, 0.6f, 0.61f, 1.7f};
    const auto load = load_meters(r);
    EXPECT_EQ(load[0].fraction, 1.0f);
    EXPECT_EQ(load[1].fraction, 1.0f);
    EXPECT_EQ(load[2].fraction, 0.0f);
    EXPECT_EQ(load[2].text, "-120 N");
    EXPECT_EQ(load[3].fraction, 0.5f);
    EXPECT_EQ(load[3].label, "RR");
    EXPECT_EQ(load[0].tone, Tone::Accent);

    const auto slip = slip_meters(r);
    EXPECT_EQ(slip[0].tone, Tone::Good);
    EXPECT_EQ(slip[1].tone, Tone::Warning);
    EXPECT_EQ(slip[2].tone, Tone::Alarm);
    EXPECT_EQ(slip[3].tone, Tone::Alarm);
    EXPECT_EQ(slip[3].fraction, 1.0f);
    EXPECT_EQ(slip[3].text, "1.70");
    EXPECT_EQ(slip[0].text, "0.33");
}

TEST(CarFigures, TreadAndBrakeTableValues) {
    Reading r;
    r.car.tyre_temp_inner_c = {92.4f, 80, 80, 80};
    r.car.tyre_temp_middle_c = {88, 80, 80, 80};
    r.car.tyre_temp_outer_c = {81.6f, 84, 80, 80};
    EXPECT_TRUE(tread_row_value(r, 0).missing);
    EXPECT_EQ(tread_row_value(r, 0).text, "—");
    r.capabilities.tyre_edge_temps = true;
    EXPECT_EQ(tread_row_value(r, 0).text, "92 / 88 / 82 °C   Δ+11");
    EXPECT_EQ(tread_row_value(r, 1).text, "80 / 80 / 84 °C   Δ-4");

    r.car.brake_temp_c = {273, 0, 0, 0};
    r.car.brake_pad_mm = {10.04f, 0, 0, 0};
    auto b = brake_row_values(r, 0, 650.0f);
    EXPECT_EQ(b[0].text, "273 °C");
    ASSERT_TRUE(b[0].band);
    EXPECT_FLOAT_EQ(b[0].band->window.lo, 273.0f);
    EXPECT_FLOAT_EQ(b[0].band->window.hi, 650.0f);
    EXPECT_FALSE(b[0].band->window.high_exclusive);
    EXPECT_FLOAT_EQ(b[0].band->tolerance, 143.0f);
    EXPECT_TRUE(b[1].missing);
    r.capabilities.brake_wear = true;
    b = brake_row_values(r, 0, 650.0f);
    EXPECT_EQ(b[1].text, "10.0 mm");

    // Against a reference r: 0.42 r and r good; down to 0.2 r and up to 1.22 r warning;
    // beyond, alarm.
    const kvl::LookColours look;
    const auto colour_at = [&](float v) {
        const Band band = brake_band(v, 1000.0f);
        return kvl::band_colour(band.value, band.window, band.tolerance, look, {});
    };
    EXPECT_EQ(colour_at(420), kvl::opaque(look.good));
    EXPECT_EQ(colour_at(1000), kvl::opaque(look.good));
    EXPECT_EQ(colour_at(200), kvl::opaque(look.warning));
    EXPECT_EQ(colour_at(419), kvl::opaque(look.warning));
    EXPECT_EQ(colour_at(1220), kvl::opaque(look.warning));
    EXPECT_EQ(colour_at(1221), kvl::opaque(look.alarm));
    EXPECT_EQ(colour_at(199), kvl::opaque(look.alarm));
    EXPECT_EQ(colour_at(1), kvl::opaque(look.alarm));
}

}  // namespace
}  // namespace korvane::car
