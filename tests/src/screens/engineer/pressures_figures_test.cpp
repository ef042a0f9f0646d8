// PRESSURES: the hot target of each axle by source, the cold pressure to set, the grid's rows
// and each tyre's colour and meter against its target.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/engineer/pressures_figures.h"

namespace korvane {
namespace {

TEST(ColdPressure, RiseAllowanceAndFloor) {
    struct Case {
        const char* name;
        float target;
        float air;
        float grip;
        float cold;
    };
    const Case cases[] = {
        {"air 20, full grip", 27.5f, 20.0f, 1.0f, 22.3f},
        {"air 60 rises as at 50", 27.5f, 60.0f, 1.0f, 24.7f},
        {"air 50", 27.5f, 50.0f, 1.0f, 24.7f},
        {"air -5 taken as 0", 27.5f, -5.0f, 1.0f, 20.7f},
        {"grip 0.5 taken as 0.8", 27.5f, 20.0f, 0.5f, 22.1f},
        {"grip 0.9", 27.5f, 20.0f, 0.9f, 22.2f},
        {"grip above 1 gives nothing", 27.5f, 20.0f, 1.02f, 22.3f},
        {"a Formula target held at 15", 21.0f, 0.0f, 1.0f, 15.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(cold_pressure(c.target, c.air, c.grip), c.cold) << c.name;
    EXPECT_FLOAT_EQ(warm_up_rise(20.0f), 5.2f);
    EXPECT_FLOAT_EQ(warm_up_rise(-5.0f), 6.8f);
    EXPECT_NEAR(cold_grip_allowance(0.5f), 0.24f, 1e-6f);
    EXPECT_EQ(cold_grip_allowance(1.02f), 0.0f);
}

Reading reading_of(const char* car, float air, bool grip_published, float grip) {
    Reading r;
    r.fixed.car_model = car;
    r.car.air_temp_c = air;
    r.capabilities.track_grip = grip_published;
    r.session.surface_grip = grip;
    return r;
}

TEST(PressureTargets, ChangedSettingsThenTheCarThenItsClass) {
    const std::optional<std::pair<float, float>> car{{27.6f, 27.2f}};
    auto config = [](float front, float rear, float common) {
        AppConfig c = default_config();
        c.target_hot_pressure_front = front;
        c.target_hot_pressure_rear = rear;
        c.target_tyre_pressure = common;
        return c;
    };
    struct Case {
        const char* name;
        const char* car_model;
        AppConfig config;
        std::optional<std::pair<float, float>> car_targets;
        float front;
        float rear;
    };
    const Case cases[] = {
        {"the axle's own setting", "ks_audi_r8_lms", config(27.6f, 27.0f, 27.5f), car, 27.6f, 27.2f},
        {"under a hundredth from its default is untouched", "ks_audi_r8_lms", config(27.505f, 27.0f, 27.5f), car, 27.6f,
         27.2f},
        {"the common setting", "ks_audi_r8_lms", config(27.5f, 27.0f, 28.0f), car, 28.0f, 28.0f},
        {"the axle's own before the common one", "ks_audi_r8_lms", config(26.0f, 27.0f, 28.0f), car, 26.0f, 28.0f},
        {"the class with no car figures", "formula_test", config(27.5f, 27.0f, 27.5f), std::nullopt, 21.0f, 21.0f},
        {"no class: the settings", "some_car", config(27.5f, 27.0f, 27.5f), std::nullopt, 27.5f, 27.0f},
    };
    for (const Case& c : cases) {
        const PressureFigures p = pressure_figures(reading_of(c.car_model, 20.0f, false, 0.0f), c.config, c.car_targets);
        EXPECT_FLOAT_EQ(p.target_front, c.front) << c.name;
        EXPECT_FLOAT_EQ(p.target_rear, c.rear) << c.name;
    }
}

std::vector<std::string> shown(const std::vector<GridLine>& lines) {
    std::vector<std::string> out;
    for (const GridLine& l : lines) out.push_back(std::string(l.caption) + "=" + l.value.text);
    return out;
}

TEST(ColdPressureTarget, OneRowForAlikeTargetsTwoOtherwise) {
    const PressureFigures two = pressure_figures(reading_of("some_car", 20.0f, false, 0.5f), default_config(), std::nullopt);
    EXPECT_FLOAT_EQ(two.grip, 1.0f) << "grip is not published";
    EXPECT_EQ(shown(cold_target_lines(two)),
              (std::vector<std::string>{"TARGET HOT · FRONT=27.5 psi", "TARGET HOT · REAR=27.0 psi", "AMBIENT=20.0 °C",
                                        "TRACK GRIP=not measured", "CAR CLASS=Unknown", "SET COLD · FRONT=22.3 psi",
                                        "SET COLD · REAR=21.8 psi"}));
    EXPECT_EQ(cold_target_lines(two)[3].value.tone, Tone::Weak);

    const PressureFigures one = pressure_figures(reading_of("ks_audi_r8_lms", 20.0f, true, 0.97f), default_config(),
                                                 std::pair<float, float>{27.6f, 27.57f});
    EXPECT_EQ(shown(cold_target_lines(one)),
              (std::vector<std::string>{"TARGET HOT=27.6 psi", "AMBIENT=20.0 °C", "TRACK GRIP=97 %", "CAR CLASS=Gt3",
                                        "SET COLD=22.4 psi"}));
}

TEST(NowPerCorner, OffTargetColoursAndMeters) {
    struct Case {
        float off;
        Tone tone;
        float fraction;
    };
    const Case cases[] = {{0.2f, Tone::Good, 1.7f / 3.0f},   {-0.2f, Tone::Good, 1.3f / 3.0f},
                          {0.5f, Tone::Warning, 2.0f / 3.0f}, {1.0f, Tone::Alarm, 2.5f / 3.0f},
                          {2.0f, Tone::Alarm, 1.0f},          {-1.5f, Tone::Alarm, 0.0f}};
    PressureFigures p;
    p.target_front = 27.5f;
    p.target_rear = 26.0f;
    p.targets = {27.5f, 27.5f, 26.0f, 26.0f};
    for (const Case& c : cases) {
        Reading r;
        r.car.tyre_pressure_psi = {27.5f + c.off, 27.5f, 26.0f + c.off, 26.0f};
        EXPECT_EQ(off_target_tone(c.off), c.tone) << c.off;
        const auto meters = per_corner_meters(r, p);
        EXPECT_NEAR(meters[0].fraction, c.fraction, 1e-5f) << c.off;
        EXPECT_NEAR(meters[2].fraction, c.fraction, 1e-5f) << "the rear against its own target " << c.off;
        EXPECT_EQ(meters[0].tone, c.tone) << c.off;
    }
}

TEST(NowPerCorner, RowsOfEachWheel) {
    Reading r;
    r.capabilities.tyre_edge_temps = true;
    r.car.tyre_pressure_psi = {26.3f, 27.9f, 27.0f, 27.0f};
    r.car.tyre_core_temp_c = {82.4f, 0, 0, 0};
    r.car.tyre_temp_inner_c = {90.0f, 80, 80, 80};
    r.car.tyre_temp_outer_c = {81.0f, 80.2f, 80, 80};
    PressureFigures p;
    p.target_front = 27.5f;
    p.target_rear = 27.0f;
    p.targets = {27.5f, 27.5f, 27.0f, 27.0f};
    CornerLimits limits;
    limits.tyre_low = 75.0f;
    limits.tyre_high = 100.0f;
    auto rows = per_corner_rows(r, p, limits);
    EXPECT_EQ(rows[0].hot.text, "26.3 psi");
    EXPECT_EQ(rows[0].off_target.text, "-1.2");
    EXPECT_EQ(rows[0].off_target.tone, Tone::Alarm);
    EXPECT_EQ(rows[1].off_target.text, "+0.4");
    EXPECT_EQ(rows[0].tyre.text, "82 °C");
    ASSERT_TRUE(rows[0].tyre.band);
    EXPECT_EQ(rows[0].tyre.band->window.lo, 75.0f);
    EXPECT_EQ(rows[0].tyre.band->window.hi, 100.0f);
    EXPECT_EQ(rows[0].tyre.band->tolerance, 10.0f);
    EXPECT_EQ(rows[0].tread_delta.text, "+9");
    EXPECT_EQ(rows[1].tread_delta.text, "+0") << "never -0";
    r.capabilities.tyre_edge_temps = false;
    rows = per_corner_rows(r, p, limits);
    EXPECT_TRUE(rows[0].tread_delta.missing());
}

// The target the engineer's finding names is the one this tab shows, rounded once, in the
// configured unit, with the grip allowance in it.
TEST(ColdPressureTarget, TheEngineersOneTargetInTheConfiguredUnit) {
    const struct {
        PressureUnit unit;
        std::vector<std::string> targets;
        const char* off;
    } cases[] = {
        {PressureUnit::Psi, {"TARGET HOT · FRONT=27.7 psi", "TARGET HOT · REAR=27.3 psi"}, "-1.9"},
        {PressureUnit::Bar, {"TARGET HOT · FRONT=1.91 bar", "TARGET HOT · REAR=1.88 bar"}, "-0.13"},
    };
    for (const auto& c : cases) {
        AppConfig config = default_config();
        config.pressure_unit = c.unit;
        Reading r = reading_of("ks_audi_r8_lms", 20.0f, true, 0.96f);
        r.car.tyre_pressure_psi = {25.8f, 26.0f, 25.9f, 26.2f};
        const PressureFigures p = pressure_figures(r, config, std::pair<float, float>{27.6f, 27.2f});
        const std::vector<std::string> lines = shown(cold_target_lines(p));
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 2), c.targets);
        EXPECT_EQ(per_corner_rows(r, p, CornerLimits{}).at(0).off_target.text, c.off);
        // The finding on the same car and reading names the same two figures.
        EngineerState state = make_engineer_state(config);
        state.car_pressure_targets = std::pair<float, float>{27.6f, 27.2f};
        state.car_class = CarClass::Gt3;
        state.capabilities.track_grip = true;
        const std::string words = pressure_target_words(wheel_pressure_targets(state, r.session),
                                                        wheel_list({0, 2}), c.unit, Language::English);
        const auto figure = [](const std::string& line) { return line.substr(line.find('=') + 1); };
        EXPECT_EQ(words, "target FL " + figure(c.targets[0]) + ", RL " + figure(c.targets[1]));
    }
}

}  // namespace
}  // namespace korvane
