// The NOW panels' values: texts, the dash for what the game does not report, and the window
// each coloured value is judged against.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "screens/telemetry/now_figures.h"

namespace korvane {
namespace {

enum class Judged { Muted, Good, Warning, Alarm };

Judged judged(const NowCell& cell) {
    EXPECT_TRUE(cell.band.has_value()) << cell.text;
    if (!cell.band) return Judged::Muted;
    const kvl::LookColours look;
    const kvl::Colour c = kvl::band_colour(cell.band->value, cell.band->window, cell.band->tolerance, look, {});
    if (c == kvl::opaque(look.good)) return Judged::Good;
    if (c == kvl::opaque(look.warning)) return Judged::Warning;
    if (c == kvl::opaque(look.alarm)) return Judged::Alarm;
    return Judged::Muted;
}

TemperatureWindows windows(float low, float high, float brake_front, float brake_rear) {
    return {{brake_front, brake_front, brake_rear, brake_rear}, low, high};
}

TEST(NowFigures, TyreCoreAgainstTheWindow) {
    const struct {
        float core;
        Judged expected;
        const char* text;
    } cases[] = {
        {85.0f, Judged::Good, "85 °C"},    {100.0f, Judged::Good, "100 °C"},  {108.0f, Judged::Warning, "108 °C"},
        {112.0f, Judged::Alarm, "112 °C"}, {0.0f, Judged::Muted, "0 °C"},     {75.0f, Judged::Good, "75 °C"},
        {65.0f, Judged::Warning, "65 °C"}, {64.0f, Judged::Alarm, "64 °C"},
    };
    for (const auto& c : cases) {
        Reading r;
        r.car.tyre_core_temp_c = {c.core, 0, 0, 0};
        const auto rows = now_tyres_rows(r, windows(75, 100, 650, 500));
        EXPECT_EQ(rows[0][0].text, c.text);
        EXPECT_EQ(judged(rows[0][0]), c.expected) << c.core;
    }
}

TEST(NowFigures, BrakesAgainstEachWheelsReference) {
    const struct {
        float temperature;
        Judged expected;
    } cases[] = {
        {640, Judged::Good}, {650, Judged::Good},  {273, Judged::Good},  {660, Judged::Warning},
        {793, Judged::Warning}, {860, Judged::Alarm}, {100, Judged::Alarm}, {0, Judged::Muted},
    };
    for (const auto& c : cases) {
        Reading r;
        r.car.brake_temp_c = {c.temperature, c.temperature, 0, 0};
        const auto rows = now_brakes_rows(r, windows(75, 100, 650, 500));
        EXPECT_EQ(judged(rows[0][0]), c.expected) << c.temperature;
    }
    // A Formula front brake (900): good from 378, warning from 180, alarm past 1098.
    Reading r;
    r.car.brake_temp_c = {378, 179, 1098, 1099};
    const auto rows = now_brakes_rows(r, windows(85, 110, 900, 900));
    EXPECT_EQ(judged(rows[0][0]), Judged::Good);
    EXPECT_EQ(judged(rows[1][0]), Judged::Alarm);
    EXPECT_EQ(judged(rows[2][0]), Judged::Warning);
    EXPECT_EQ(judged(rows[3][0]), Judged::Alarm);
}

TEST(NowFigures, SlipColouredByTheGripLeft) {
    const struct {
        float slip;
        Judged expected;
        const char* text;
    } cases[] = {
        {0.0f, Judged::Good, "0.00"},     {0.35f, Judged::Good, "0.35"},  {0.36f, Judged::Warning, "0.36"},
        {0.60f, Judged::Warning, "0.60"}, {0.61f, Judged::Alarm, "0.61"}, {1.2f, Judged::Muted, "1.20"},
    };
    for (const auto& c : cases) {
        Reading r;
        r.car.wheel_slip = {0, 0, 0, c.slip};
        const auto rows = now_grip_rows(r);
        EXPECT_EQ(rows[3][1].text, c.text);
        EXPECT_EQ(judged(rows[3][1]), c.expected) << c.slip;
    }
}

TEST(NowFigures, WhatTheGameDoesNotReportIsADash) {
    Reading r;
    r.car.brake_pad_mm = {11.24f, 11, 11, 11};
    r.car.brake_disc_mm = {31.96f, 32, 32, 32};
    r.car.tyre_temp_inner_c = {80, 80, 80, 80};
    r.car.tyre_wear = {97, 97, 97, 97};
    r.capabilities.brake_wear = true;  // but neither edge temperatures nor tyre wear
    const auto tyres = now_tyres_rows(r, windows(75, 100, 650, 500));
    const auto brakes = now_brakes_rows(r, windows(75, 100, 650, 500));
    for (std::size_t w = 0; w < 4; ++w) {
        EXPECT_TRUE(tyres[w][2].missing);
        EXPECT_TRUE(tyres[w][3].missing);
        EXPECT_EQ(tyres[w][2].text, "—");
        EXPECT_FALSE(brakes[w][1].missing);
        EXPECT_FALSE(brakes[w][2].missing);
    }
    EXPECT_EQ(brakes[0][1].text, "11.2 mm");
    EXPECT_EQ(brakes[0][2].text, "32.0 mm");

    r.capabilities = {};
    r.capabilities.tyre_edge_temps = true;
    r.capabilities.tyre_wear = true;
    r.car.tyre_temp_middle_c = {84.6f, 0, 0, 0};
    r.car.tyre_temp_outer_c = {76, 0, 0, 0};
    const auto shown = now_tyres_rows(r, windows(75, 100, 650, 500));
    EXPECT_EQ(shown[0][2].text, "80/85/76");
    EXPECT_EQ(shown[0][3].text, "97 %");
    EXPECT_TRUE(now_brakes_rows(r, windows(75, 100, 650, 500))[0][1].missing);

    // Ride height, rake, grip and wind hang on their own flags.
    const auto chassis = now_chassis_lines(r);
    EXPECT_TRUE(chassis[0].value.missing);
    EXPECT_TRUE(chassis[2].value.missing);
    const auto conditions = now_conditions_lines(r);
    EXPECT_TRUE(conditions[2].value.missing);
    EXPECT_TRUE(conditions[3].value.missing);
}

TEST(NowFigures, ChassisAndGripTexts) {
    Reading r;
    r.capabilities.ride_height = true;
    r.car.ride_height_m = {0.050f, 0.060f};
    r.car.suspension_travel = {0.031f, 0.0304f, 0.040f, 0.0416f};
    r.car.acc_g = {-1.234f, 0.98f, 0.5f};  // lateral, vertical, longitudinal
    r.car.speed_kmh = 212.4f;
    r.car.steer_angle = 0.0f;
    r.car.camber_rad = {-0.05f, 0.0f, 0.01f, -0.02f};
    const auto c = now_chassis_lines(r);
    const char* expected[] = {"50 / 60 mm", "31 / 30 / 40 / 42 mm", "+10 mm", "-1.23 g",
                              "+0.50 g",    "+0.98 g",              "212 km/h", "+0 % of lock"};
    const char* captions[] = {"RIDE HEIGHT", "SUSPENSION", "RAKE", "LATERAL", "LONGITUDINAL", "VERTICAL", "SPEED",
                              "STEERING"};
    for (std::size_t i = 0; i < c.size(); ++i) {
        EXPECT_EQ(c[i].caption, captions[i]);
        EXPECT_EQ(c[i].value.text, expected[i]) << captions[i];
    }
    const auto g = now_grip_rows(r);
    EXPECT_EQ(g[0][2].text, "-2.86°");  // a hyphen-minus
    EXPECT_EQ(g[1][2].text, "+0.00°");
    EXPECT_EQ(g[0][3].text, "31 mm");
}

TEST(NowFigures, CamberInOneSenseOnBothSidesAndNoMinusZero) {
    Reading r;
    r.capabilities.ride_height = true;
    // The game's right-hand wheels lean in with a positive value; every wheel here leans in.
    r.car.camber_rad = {-0.05f, 0.05f, -0.04f, 0.03f};
    const auto g = now_grip_rows(r);
    const char* camber[] = {"-2.86°", "-2.86°", "-2.29°", "-1.72°"};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(g[i][2].text, camber[i]) << i;

    // Values that round to zero show no minus sign.
    r.car.camber_rad = {-0.00001f, 0.00001f, 0.0f, -0.0f};
    r.car.acc_g = {-0.004f, -0.001f, -0.0049f};
    r.car.steer_angle = -0.004f;
    r.car.ride_height_m = {0.0502f, 0.0500f};
    const auto zero = now_grip_rows(r);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(zero[i][2].text, "+0.00°") << i;
    const auto c = now_chassis_lines(r);
    EXPECT_EQ(c[2].value.text, "+0 mm");
    EXPECT_EQ(c[3].value.text, "+0.00 g");
    EXPECT_EQ(c[4].value.text, "+0.00 g");
    EXPECT_EQ(c[5].value.text, "+0.00 g");
    EXPECT_EQ(c[7].value.text, "+0 % of lock");
}

TEST(NowFigures, ElectronicsTexts) {
    Reading r;
    r.car.tc_level = 3;
    r.car.abs_level = 0;
    r.car.tc_in_action = 0.125f;
    r.car.abs_in_action = 1.0f;
    r.car.gear = -1;
    r.car.rpm = 7210;
    r.car.fuel_litres = 42.25f;
    r.car.brake_bias = 0.566f;
    const auto e = now_electronics_lines(r);
    const char* expected[] = {"level 3", "level 0", "12 %", "100 %", "-1", "7210", "42.2 L", "56.6 %"};
    for (std::size_t i = 0; i < e.size(); ++i) EXPECT_EQ(e[i].value.text, expected[i]) << e[i].caption;
}

TEST(NowFigures, LapTexts) {
    Session s;
    s.completed_laps = 0;
    s.current_sector = 0;
    s.current_lap_ms = 65123;
    s.last_lap_ms = 0;
    s.best_lap_ms = -5;
    s.last_sector_ms = 28004;
    s.track_position = 0.424f;
    s.compound = std::string(32, 'h');
    const auto l = now_lap_lines(s);
    const char* expected[] = {"1", "1:05.123", "—", "—", "1", "0:28.004", "42 %"};
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(l[i].value.text, expected[i]) << l[i].caption;
    EXPECT_EQ(l[7].value.text, std::string(32, 'h'));

    s.compound = "Soft \xff";
    EXPECT_EQ(now_lap_lines(s)[7].value.text, "");
    s.completed_laps = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(now_lap_lines(s)[0].value.text, "2147483648");
}

TEST(NowFigures, ConditionsTexts) {
    Reading r;
    r.capabilities.track_grip = true;
    r.capabilities.wind = true;
    r.car.air_temp_c = 24.25f;
    r.car.road_temp_c = 31.0f;
    r.session.surface_grip = 0.987f;
    r.session.wind_speed_kmh = 12.34f;
    r.session.wind_direction_deg = 271.6f;
    r.session.position = 0;
    EXPECT_TRUE(now_conditions_lines(r)[5].value.missing) << "no position from the game";
    EXPECT_EQ(now_conditions_lines(r)[5].value.text, "—");
    r.session.position = 3;
    const struct {
        float left_ms;
        const char* text;
    } times[] = {
        {7'200'000.0f, "120:00.000"},
        {-1.0f, "—"},
        {std::nanf(""), "—"},
        {1e12f, "35791:23.750"},  // the seconds are worked in 32-bit floats
        {65'123.9f, "1:05.123"},
    };
    for (const auto& t : times) {
        r.session.session_time_left_ms = t.left_ms;
        const auto c = now_conditions_lines(r);
        EXPECT_EQ(c[4].value.text, t.text) << t.left_ms;
        EXPECT_EQ(c[0].value.text, "24.2 °C");
        EXPECT_EQ(c[1].value.text, "31.0 °C");
        EXPECT_EQ(c[2].value.text, "98.7 %");
        EXPECT_EQ(c[3].value.text, "12.3 km/h · 272°");
        EXPECT_EQ(c[5].value.text, "P3");
    }
}

}  // namespace
}  // namespace korvane
