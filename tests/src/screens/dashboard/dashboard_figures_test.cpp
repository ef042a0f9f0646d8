// What the dashboard panels show for a reading: texts, colour roles and fractions.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "screens/dashboard/dashboard_figures.h"
#include "widgets/readouts.h"

namespace korvane {
namespace {

Advice finding(std::uint8_t severity, float score, std::string headline) {
    Advice a;
    a.severity = static_cast<Severity>(severity);
    a.score = score;
    a.headline = std::move(headline);
    return a;
}

const GridLine& line(std::span<const GridLine> lines, std::string_view caption) {
    for (const GridLine& l : lines)
        if (l.caption == caption) return l;
    ADD_FAILURE() << "no line " << caption;
    static const GridLine none{};
    return none;
}

TEST(TopAdvice, HighestSeverityThenScoreAndTheLaterOfEquals) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float negative_nan = std::bit_cast<float>(std::bit_cast<std::uint32_t>(nan) | 0x80000000u);
    struct Case {
        const char* what;
        std::vector<Advice> list;
        const char* expected;
    } cases[] = {
        {"severity wins over score", {finding(1, 9, "a"), finding(2, 1, "b"), finding(1, 9, "c")}, "b"},
        {"equal records: the later", {finding(1, 0.5f, "a"), finding(1, 0.5f, "b")}, "b"},
        {"higher score of a severity", {finding(0, 0.9f, "a"), finding(0, 0.2f, "b")}, "a"},
        {"NaN above every number", {finding(1, std::numeric_limits<float>::infinity(), "a"), finding(1, nan, "b"),
                                    finding(1, 1e30f, "c")},
         "b"},
        {"negative NaN below every number", {finding(1, -1e30f, "a"), finding(1, negative_nan, "b")}, "a"},
        {"NaN of a lower severity loses", {finding(2, 0.1f, "a"), finding(1, nan, "b")}, "a"},
        {"+0 counts above -0", {finding(0, 0.0f, "a"), finding(0, -0.0f, "b")}, "a"},
        {"severities above the top compare as bytes", {finding(2, 1, "a"), finding(7, 0, "b")}, "b"},
        {"one record", {finding(0, 0, "only")}, "only"},
    };
    for (const Case& c : cases) {
        const Advice* top = pick_top_advice(c.list);
        ASSERT_NE(top, nullptr) << c.what;
        EXPECT_EQ(top->headline, c.expected) << c.what;
    }
    EXPECT_EQ(pick_top_advice({}), nullptr);
}

TEST(DashboardFigures, CockpitReadoutsAndMeters) {
    struct GearCase {
        std::int32_t gear;
        const char* text;
    } gears[] = {{-1, "R"}, {-3, "R"}, {0, "N"}, {1, "1"}, {6, "6"}};
    for (const GearCase& g : gears) EXPECT_EQ(gear_text(g.gear), g.text) << g.gear;

    Reading r;
    r.car.speed_kmh = 187.4f;
    r.car.gear = -1;
    r.car.rpm = 7250;
    r.car.throttle = 0.734f;
    r.car.brake = 0.0f;
    r.car.steer_angle = -0.25f;
    CockpitFigures f = cockpit_figures(r);
    EXPECT_EQ(f.readouts[0].caption, "KM/H");
    EXPECT_EQ(f.readouts[0].value, "187");
    EXPECT_EQ(f.readouts[0].tone, Tone::White);
    EXPECT_EQ(f.readouts[1].value, "R");
    EXPECT_EQ(f.readouts[1].tone, Tone::Emphasis);
    EXPECT_EQ(f.readouts[2].value, "7250");
    EXPECT_EQ(f.throttle.text, "73 %");
    EXPECT_FLOAT_EQ(f.throttle.fraction, 0.734f);
    EXPECT_EQ(f.throttle.tone, Tone::Good);
    EXPECT_EQ(f.brake.text, "0 %");
    EXPECT_EQ(f.brake.tone, Tone::Alarm);
    EXPECT_EQ(f.steering.text, "-25 %");
    EXPECT_FLOAT_EQ(f.steering.fraction, -0.25f);
    r.car.steer_angle = 0.4f;
    EXPECT_EQ(cockpit_figures(r).steering.text, "+40 %");
    r.car.steer_angle = 0.0f;
    EXPECT_EQ(cockpit_figures(r).steering.text, "+0 %");
}

TEST(DashboardFigures, LapTimesSectorPositionAndTimeLeft) {
    Reading r;
    r.session.current_lap_ms = 65123;
    r.session.last_lap_ms = 92456;
    r.session.best_lap_ms = 0;
    r.session.current_sector = 0;
    r.session.position = 3;
    r.session.session_time_left_ms = 2'700'000.0f;
    auto f = lap_figures(r);
    EXPECT_EQ(line(f, "CURRENT").value.text, "1:05.123");
    EXPECT_EQ(line(f, "LAST").value.text, "1:32.456");
    EXPECT_TRUE(line(f, "BEST").value.missing());
    EXPECT_EQ(line(f, "SECTOR").value.text, "1");
    EXPECT_EQ(line(f, "POSITION").value.text, "P3");
    EXPECT_EQ(line(f, "TIME LEFT").value.text, "45:00.000");

    r.session.position = 0;
    r.session.current_sector = std::numeric_limits<std::int32_t>::max();
    // No position from the game is a missing value, not "P0".
    EXPECT_TRUE(line(lap_figures(r), "POSITION").value.missing());
    EXPECT_EQ(line(lap_figures(r), "SECTOR").value.text, "2147483648");

    struct Left {
        float ms;
        const char* text;
    } lefts[] = {{0.0f, "—"},
                 {-5000.0f, "—"},
                 {std::numeric_limits<float>::quiet_NaN(), "—"},
                 {999.9f, "0:00.999"},
                 {2147483647.0f * 2.0f, nullptr},
                 {std::numeric_limits<float>::infinity(), nullptr}};
    // Past the 32-bit range the time is held at its largest value, as the lap clock shows it.
    const std::string held = widgets::lap_time_text(std::numeric_limits<std::int32_t>::max());
    for (const Left& l : lefts) {
        r.session.session_time_left_ms = l.ms;
        EXPECT_EQ(line(lap_figures(r), "TIME LEFT").value.text, l.text ? l.text : held) << l.ms;
    }
    EXPECT_EQ(whole_ms(-1e12f), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(whole_ms(-2.9f), -2);
}

TEST(DashboardFigures, SessionShowsTheGameTextsAndDashesForNone) {
    Reading r;
    r.fixed.car_model = "ks_ferrari_488_gt3";
    r.fixed.track = "monza";
    r.session.completed_laps = 4;
    r.car.fuel_litres = 41.84f;
    r.car.air_temp_c = 23.5f;
    r.car.road_temp_c = 31.04f;
    auto f = session_figures(r);
    EXPECT_EQ(line(f, "CAR").value.text, "ks_ferrari_488_gt3");
    EXPECT_EQ(line(f, "TRACK").value.text, "monza");
    EXPECT_EQ(line(f, "LAPS DONE").value.text, "4");
    EXPECT_EQ(line(f, "FUEL").value.text, "41.8 L");
    EXPECT_EQ(line(f, "AIR").value.text, "23.5 °C");
    EXPECT_EQ(line(f, "ROAD").value.text, "31.0 °C");
    r.fixed.car_model.clear();
    EXPECT_TRUE(line(session_figures(r), "CAR").value.missing());
}

TEST(DashboardFigures, AidsAndForceFeedbackClipping) {
    Reading r;
    r.car.tc_level = 3;
    r.car.abs_level = 0;
    r.session.engine_map = 2;
    r.car.brake_bias = 0.5625f;
    r.car.tc_in_action = 0.25f;
    AidsFigures f = aids_figures(r);
    EXPECT_EQ(line(f.settings, "TC").value.text, "level 3");
    EXPECT_EQ(line(f.settings, "ABS").value.text, "level 0");
    EXPECT_EQ(line(f.settings, "ENGINE MAP").value.text, "2");
    EXPECT_EQ(line(f.settings, "BRAKE BIAS").value.text, "56.2 %");  // 56.25 to even
    EXPECT_EQ(f.meters[0].label, "TC CUTTING");
    EXPECT_EQ(f.meters[0].text, "25 %");
    EXPECT_EQ(f.meters[0].tone, Tone::Warning);
    EXPECT_EQ(f.meters[1].tone, Tone::Weak);  // the ABS is not working
    // An aid at rest is not a warning: 0 % (and what rounds to it) in the weak colour.
    for (const float at_rest : {0.0f, 0.004f}) {
        Reading still = r;
        still.car.tc_in_action = still.car.abs_in_action = at_rest;
        const AidsFigures quiet = aids_figures(still);
        EXPECT_EQ(quiet.meters[0].tone, Tone::Weak) << at_rest;
        EXPECT_EQ(quiet.meters[1].tone, Tone::Weak) << at_rest;
    }

    struct Ffb {
        float output;
        float fraction;
        const char* text;
        Tone tone;
    } cases[] = {{0.5f, 0.5f, "50 %", Tone::Accent},
                 {1.0f, 1.0f, "100 %", Tone::Accent},
                 {1.01f, 1.0f, "101 %", Tone::Alarm},
                 {1.3f, 1.0f, "130 %", Tone::Alarm}};
    for (const Ffb& c : cases) {
        r.car.force_feedback = c.output;
        const MeterFigure m = aids_figures(r).meters[2];
        EXPECT_EQ(m.label, "FORCE FEEDBACK");
        EXPECT_FLOAT_EQ(m.fraction, c.fraction) << c.output;
        EXPECT_EQ(m.text, c.text) << c.output;
        EXPECT_EQ(m.tone, c.tone) << c.output;
    }
}

TEST(DashboardFigures, ConditionsDashWhatTheGameDoesNotReport) {
    Reading r;
    r.car.air_temp_c = 18.0f;
    r.car.road_temp_c = 24.25f;
    r.session.surface_grip = 0.96f;
    r.session.wind_speed_kmh = 6.24f;
    r.session.wind_direction_deg = 211.4f;
    r.car.ride_height_m = {0.0504f, 0.0736f};
    r.session.compound = "Medium";

    ConditionsFigures off = conditions_figures(r);
    EXPECT_EQ(line(off.air, "AIR").value.text, "18.0 °C");
    EXPECT_EQ(line(off.air, "ROAD").value.text, "24.2 °C");
    EXPECT_TRUE(line(off.air, "GRIP").value.missing());
    EXPECT_TRUE(line(off.wind, "WIND").value.missing());
    EXPECT_TRUE(line(off.wind, "RIDE HEIGHT").value.missing());
    EXPECT_EQ(line(off.wind, "COMPOUND").value.text, "Medium");

    r.capabilities.track_grip = r.capabilities.wind = r.capabilities.ride_height = true;
    ConditionsFigures on = conditions_figures(r);
    EXPECT_EQ(line(on.air, "GRIP").value.text, "96.0 %");
    EXPECT_EQ(line(on.wind, "WIND").value.text, "6.2 km/h · 211°");
    EXPECT_EQ(line(on.wind, "RIDE HEIGHT").value.text, "50 / 74 mm");
    // A zero the game does report is shown as a zero, not as a missing value.
    r.session.surface_grip = 0.0f;
    EXPECT_EQ(line(conditions_figures(r).air, "GRIP").value.text, "0.0 %");
    r.session.compound.clear();
    EXPECT_TRUE(line(conditions_figures(r).wind, "COMPOUND").value.missing());
}

TEST(DashboardFigures, DamageMetersShareOneScaleOfAtLeastThirty) {
    Reading r;
    r.capabilities.damage = true;
    struct Case {
        std::array<float, 5> damage;
        std::array<const char*, 5> texts;
        std::array<Tone, 5> tones;
        std::array<float, 5> fractions;
    } cases[] = {
        {{0, 0, 0, 0, 0},
         {"clean", "clean", "clean", "clean", "clean"},
         {Tone::Good, Tone::Good, Tone::Good, Tone::Good, Tone::Good},
         {0, 0, 0, 0, 0}},
        {{10, 0, 0, 0, 60},
         {"10.0", "clean", "clean", "clean", "60.0"},
         {Tone::Warning, Tone::Good, Tone::Good, Tone::Good, Tone::Alarm},
         {10.0f / 60.0f, 0, 0, 0, 1}},
        {{12, 0, 0, 0, 0},
         {"12.0", "clean", "clean", "clean", "clean"},
         {Tone::Warning, Tone::Good, Tone::Good, Tone::Good, Tone::Good},
         {0.4f, 0, 0, 0, 0}},
        {{15, 14.96f, -2, std::numeric_limits<float>::quiet_NaN(), 0.05f},
         {"15.0", "15.0", "clean", "—", "0.1"},
         {Tone::Alarm, Tone::Warning, Tone::Good, Tone::Weak, Tone::Warning},
         {0.5f, 14.96f / 30.0f, 0, 0, 0.05f / 30.0f}},
    };
    constexpr std::array<std::string_view, 5> labels = {"FRONT", "REAR", "LEFT", "RIGHT", "CENTRE"};
    for (const Case& c : cases) {
        r.car.damage = c.damage;
        DamageFigures f = damage_figures(r);
        ASSERT_TRUE(f.reported);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(f.meters[i].label, labels[i]);
            EXPECT_EQ(f.meters[i].text, c.texts[i]) << c.damage[i];
            EXPECT_EQ(f.meters[i].tone, c.tones[i]) << c.damage[i];
            EXPECT_NEAR(f.meters[i].fraction, c.fractions[i], 1e-6f) << c.damage[i];
        }
    }

    r.car.tyres_off_track = 2;
    EXPECT_EQ(damage_figures(r).wheels_off.text, "2");
    EXPECT_EQ(damage_figures(r).wheels_off.tone, Tone::Text);
    r.car.tyres_off_track = 3;
    EXPECT_EQ(damage_figures(r).wheels_off.text, "3");
    EXPECT_EQ(damage_figures(r).wheels_off.tone, Tone::Warning);

    r.capabilities.damage = false;
    EXPECT_FALSE(damage_figures(r).reported);
}

}  // namespace
}  // namespace korvane
