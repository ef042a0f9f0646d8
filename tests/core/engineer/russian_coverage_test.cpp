// Every English key the engineer can look up has its Russian text.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engineer/debrief.h"
#include "engineer/engineer.h"
#include "engineer/engineer_text.h"
#include "engineer_fixture.h"
#include "i18n/locale_table.h"

namespace korvane {
namespace {

using testing::EngineerRun;

// Every live rule at once, with the wing cars' balance actions and a front lock.
EngineerRun all_rules_wing_car() {
    EngineerRun run;
    EngineerState& s = run.state;
    s.car_class = CarClass::Gt3;
    s.capabilities.tyre_wear = true;
    s.capabilities.brake_wear = true;
    s.corner_samples = 100;
    s.stint_laps = 4;
    s.tyre_laps_left = {3.0f, 3.0f, 3.0f, 3.0f};
    s.corner_spread = {18.0f, 1.0f, 8.0f, 8.0f};
    s.window_frames = 600;
    s.bottoming_frames = {40, 0, 0, 0};
    s.front_lock_frames = 30;
    s.rake_low_speed = 25.0f;
    s.rake_high_speed = 12.0f;
    s.coast_frames = 80;
    s.understeer_frames = 40;
    s.oversteer_frames = 40;
    s.over_rotation_run = 50;
    s.over_rotation_peak = 6.0f;
    s.fuel_laps_left = 1.5f;
    s.clip_frames = 60;
    Car& car = run.car;
    car.speed_kmh = 200.0f;
    car.fuel_litres = 3.0f;
    car.tyre_pressure_psi = {24.0f, 31.0f, 27.5f, 27.5f};
    car.tyre_core_temp_c = {90.0f, 90.0f, 60.0f, 110.0f};
    car.tyre_wear = {80.0f, 92.0f, 100.0f, 100.0f};
    car.brake_pad_mm = {7.0f, 11.0f, 20.0f, 20.0f};
    car.brake_disc_mm = {32.0f, 32.0f, 28.0f, 32.0f};
    car.brake_temp_c = {700.0f, 700.0f, 300.0f, 300.0f};
    car.camber_rad = {-0.05f, 0.05f, 0.0f, 0.0f};
    run.session.kind = SessionKind::Race;
    run.session.total_laps = 10;
    run.session.fuel_per_lap = 2.0f;
    return run;
}

// The other branches: springs for a road car, a rear lock, tread temperatures, wear
// without an estimate, and counts of a window that has just closed.
EngineerRun all_rules_road_car() {
    EngineerRun run = all_rules_wing_car();
    EngineerState& s = run.state;
    s.car_class = CarClass::Road;
    s.capabilities.tyre_edge_temps = true;
    s.tyre_laps_left = {-1.0f, -1.0f, -1.0f, -1.0f};
    s.front_lock_frames = 0;
    s.rear_lock_frames = 30;
    s.window_frames = 0;
    run.car.tyre_temp_inner_c = run.car.tyre_temp_middle_c = run.car.tyre_temp_outer_c =
        run.car.tyre_core_temp_c;
    return run;
}

LapRecord troubled_lap(bool oversteer) {
    LapRecord lap;
    lap.car_model = "ks_audi_r8_lms";
    lap.telemetry_trace.resize(10);
    lap.avg_wheels_pressure = {29.0f, 29.0f, 25.0f, 25.0f};
    lap.avg_tyre_temp = {101, 101, 60, 60};
    lap.avg_tyre_temp_i = {100, 100, oversteer ? 62.0f : 58.0f, 62};
    lap.avg_tyre_temp_o = {80, 80, 60, 66};
    lap.max_brake_temp = {700, 600, 400, 400};
    lap.avg_ride_height = {0.010f, 0.030f};
    lap.oversteer_count = oversteer ? 5 : 1;
    lap.understeer_count = oversteer ? 1 : 5;
    lap.lockup_count = 4;
    lap.scrubbing_incidents = 3;
    lap.max_steering_over_rotation = 12.0f;
    lap.coasting_percent = 20.0f;
    return lap;
}

// Over- and under-pressure on tyres in their window, and nothing else.
LapRecord warm_low_rears() {
    LapRecord lap;
    lap.car_model = "ks_audi_r8_lms";
    lap.telemetry_trace.resize(10);
    lap.avg_wheels_pressure = {29.0f, 29.0f, 25.0f, 25.0f};
    lap.avg_tyre_temp = {85, 85, 85, 85};
    return lap;
}

std::set<std::string> topics_of(const std::vector<Advice>& advice) {
    std::set<std::string> topics;
    for (const Advice& a : advice) topics.insert(a.category + " / " + a.topic);
    return topics;
}

TEST(RussianCoverage, EveryKeyOfEveryRuleAndOfTheDebriefIsInTheTable) {
    // The scenarios do reach every rule: checked on the English texts.
    std::set<std::string> live_topics = topics_of(all_rules_wing_car().settled());
    live_topics.merge(topics_of(all_rules_road_car().settled()));
    const std::set<std::string> expected_live{
        "Aerodynamics / Rake Loss",
        "Balance / Oversteer",
        "Balance / Understeer",
        "Brakes / Bias",
        "Brakes / Overheat",
        "Brakes / Wear",
        "Driving / Overdriving",
        "Driving / Time Loss",
        "Force Feedback / Clipping",
        "Strategy / Fuel",
        "Strategy / Race Finish",
        "Suspension / Bottoming",
        "Suspension / Camber",
        "Tyres (Racing) / Pressure",
        "Tyres / Overheat",
        "Tyres / Temperature",
        "Tyres / Wear",
    };
    EXPECT_EQ(live_topics, expected_live);
    // The cold rears' low pressure is held back; a lap on warm tyres says it.
    EXPECT_EQ(build_debrief(troubled_lap(true), default_config()).size(), 11u);
    EXPECT_EQ(build_debrief(troubled_lap(false), default_config()).size(), 11u);
    EXPECT_EQ(build_debrief(warm_low_rears(), default_config()).size(), 2u);

    std::set<std::string> keys;
    {
        EngineerKeyLog log;
        for (EngineerRun run : {all_rules_wing_car(), all_rules_road_car()}) {
            run.state.config.language = Language::Russian;
            EXPECT_GE(run.settled().size(), 15u);
        }
        AppConfig config = default_config();
        config.language = Language::Russian;
        for (bool oversteer : {true, false}) {
            EXPECT_EQ(build_debrief(troubled_lap(oversteer), config).size(), 11u);
        }
        EXPECT_EQ(build_debrief(warm_low_rears(), config).size(), 2u);
        keys.insert(log.keys.begin(), log.keys.end());
    }
    EXPECT_GT(keys.size(), 150u);

    const TranslationTable& table = russian_table();
    std::vector<std::string> missing;
    for (const std::string& key : keys) {
        if (!table.contains(key)) missing.push_back(key);
    }
    EXPECT_TRUE(missing.empty()) << [&] {
        std::string list;
        for (const std::string& key : missing) list += "\n  \"" + key + "\"";
        return "keys without a Russian text:" + list;
    }();
}

TEST(RussianCoverage, TheKeyLogSeesOnlyItsOwnThreadAndScope) {
    EngineerKeyLog outer;
    {
        EngineerKeyLog inner;
        engineer_text("Brakes", Language::English);
        EXPECT_EQ(inner.keys, std::vector<std::string>{"Brakes"});
    }
    engineer_text_fill("Short {0} L", Language::English, {"1.0"});
    EXPECT_EQ(outer.keys, std::vector<std::string>{"Short {0} L"});
}

}  // namespace
}  // namespace korvane
