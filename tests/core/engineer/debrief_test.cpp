#include "support/debrief_laps.h"
#include "engineer/debrief.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/app_config.h"

namespace korvane {
namespace {

const char* const k_gt3 = "ks_audi_r8_lms";
const char* const k_formula = "rss_formula_hybrid_2021";
const char* const k_unknown = "abarth500";

struct Expected {
    const char* headline;
    const char* what_it_did;
    std::vector<float> readings;
};

TEST(Debrief, ACleanOrUnreportedLapSaysNothing) {
    EXPECT_TRUE(build_debrief(LapRecord{}, default_config()).empty());
    LapRecord lap;
    lap.car_model = k_gt3;
    lap.avg_wheels_pressure = {27.5f, 27.5f, 27.0f, 27.0f};
    lap.avg_tyre_temp = {85, 85, 85, 85};
    lap.avg_tyre_temp_i = {90, 90, 90, 90};
    lap.avg_tyre_temp_o = {82, 82, 82, 82};
    lap.max_brake_temp = {600, 600, 450, 450};
    lap.avg_ride_height = {0.030f, 0.045f};
    lap.oversteer_count = lap.understeer_count = 5;
    lap.lockup_count = lap.scrubbing_incidents = 2;
    lap.coasting_percent = 15.0f;
    EXPECT_TRUE(build_debrief(lap, default_config()).empty());
}

TEST(Debrief, PressureOverAndUnderTheWindowInEachUnit) {
    const struct {
        std::array<float, 4> pressures;
        PressureUnit unit;
        std::vector<Expected> findings;
    } cases[] = {
        {{27.5f, 27.5f, 29.1f, 29.5f},
         PressureUnit::Psi,
         // judged as the live rule judges: around each axle's own target
         {{"Rears over 29.3 psi (target 27.0 psi)",
           "Rears 29.3 psi (target 27.0 psi)",
           {29.1f, 29.5f}}}},
        {{27.5f, 27.5f, 29.1f, 29.5f},
         PressureUnit::Bar,
         {{"Rears over 2.02 bar (target 1.86 bar)",
           "Rears 2.02 bar (target 1.86 bar)",
           {29.1f, 29.5f}}}},
        {{28.75f, 26.25f, 25.75f, 28.25f}, PressureUnit::Psi, {}},  // the window's edges are inside
        {{0.0f, 29.0f, 25.0f, 25.5f},
         PressureUnit::Kpa,
         {{"FR over 199.9 kPa (target 189.6 kPa)", "FR 199.9 kPa (target 189.6 kPa)", {29.0f}},
          {"Rears under 174.1 kPa (target 186.2 kPa)",
           "Rears 174.1 kPa (target 186.2 kPa)",
           {25.0f, 25.5f}}}},
    };
    for (const auto& c : cases) {
        AppConfig config = default_config();
        config.pressure_unit = c.unit;
        LapRecord lap;
        lap.avg_wheels_pressure = c.pressures;
        lap.telemetry_trace.resize(40);
        const auto debrief = build_debrief(lap, config);
        ASSERT_EQ(debrief.size(), c.findings.size());
        for (std::size_t i = 0; i < debrief.size(); ++i) {
            const Advice& a = debrief[i];
            EXPECT_EQ(a.category, "Tyres");
            EXPECT_EQ(a.topic, "Pressure");
            EXPECT_EQ(a.headline, c.findings[i].headline);
            const bool over = a.headline.find(" over ") != std::string::npos;
            EXPECT_EQ(a.action, over ? "Take pressure out" : "Put pressure in");
            EXPECT_EQ(a.detail->what_it_did, c.findings[i].what_it_did);
            EXPECT_EQ(a.detail->readings, c.findings[i].readings);
            EXPECT_EQ(a.detail->reading_weight, 40u);
            EXPECT_EQ(a.severity, Severity::Warn);
            EXPECT_FLOAT_EQ(a.score, 0.9f);
            EXPECT_TRUE(a.items.empty());
        }
    }
}

TEST(Debrief, TyreTemperatureWindowByClassOrSetting) {
    const struct {
        const char* car;
        float min, max;
        TempUnit unit;
        std::array<float, 4> temps;
        const char* headline;  // nullptr: no finding
        const char* what_it_did;
        Severity severity;
    } cases[] = {
        {k_gt3,
         70,
         105,
         TempUnit::Celsius,
         {101, 90, 101, 90},
         "Left side over temperature 101°C",
         "Left side 101°C (window 75°C–100°C)",
         Severity::Warn},
        {k_gt3, 72, 105, TempUnit::Celsius, {101, 90, 101, 90}, nullptr, "", Severity::Info},
        {k_gt3,
         72,
         105,
         TempUnit::Celsius,
         {71, 90, 90, 90},
         "FL cold 71°C",
         "FL 71°C (window 72°C–105°C)",
         Severity::Info},
        {k_unknown, 70, 105, TempUnit::Celsius, {104, 104, 104, 104}, nullptr, "", Severity::Info},
        {k_unknown,
         70,
         105,
         TempUnit::Fahrenheit,
         {100, 100, 110, 110},
         "Rears over temperature 230°F",
         "Rears 230°F (window 158°F–221°F)",
         Severity::Warn},
        {k_gt3, 70, 105, TempUnit::Fahrenheit, {100, 100, 100, 100}, nullptr, "", Severity::Info},
        {k_unknown,
         70,
         105,
         TempUnit::Celsius,
         {0, 60, 0, 0},
         "FR cold 60°C",
         "FR 60°C (window 70°C–105°C)",
         Severity::Info},
    };
    for (const auto& c : cases) {
        AppConfig config = default_config();
        config.alerts.tyre_temp_min = c.min;
        config.alerts.tyre_temp_max = c.max;
        config.temp_unit = c.unit;
        LapRecord lap;
        lap.car_model = c.car;
        lap.avg_tyre_temp = c.temps;
        const auto debrief = build_debrief(lap, config);
        if (!c.headline) {
            EXPECT_TRUE(debrief.empty()) << c.car << " " << c.temps[0];
            continue;
        }
        ASSERT_EQ(debrief.size(), 1u) << c.headline;
        EXPECT_EQ(debrief[0].topic, "Temperature");
        EXPECT_EQ(debrief[0].headline, c.headline);
        EXPECT_EQ(debrief[0].detail->what_it_did, c.what_it_did);
        EXPECT_EQ(debrief[0].severity, c.severity);
        EXPECT_EQ(debrief[0].detail->reading_weight, 1u);  // a lap without samples weighs 1
    }
}

TEST(Debrief, CamberSpreadOfEachAxle) {
    const struct {
        std::array<float, 4> inner, outer;
        TempUnit unit;
        std::vector<Expected> findings;
    } cases[] = {
        {{92, 92, 88, 88}, {80, 80, 80, 80}, TempUnit::Celsius, {}},  // exactly 12 and 8
        {{84, 84, 86, 86}, {80, 80, 80, 80}, TempUnit::Celsius, {}},  // exactly 4 and 6
        {{92.5f, 92.5f, 88, 88},
         {80, 80, 80, 80},
         TempUnit::Celsius,
         {{"Front: inner edge running hot (I-O: 12°C)",
           "Front inner minus outer 12°C",
           {12.5f, 12.5f}}}},
        {{79, 79, 88, 88},
         {80, 80, 80, 80},
         TempUnit::Celsius,
         {{"Front: outer edge hotter (I-O: -1°C)",
           "Front inner minus outer -1°C",
           {-1.0f, -1.0f}}}},
        {{90, 90, 81, 83},
         {80, 80, 80, 80},
         TempUnit::Celsius,
         {{"Rear: heated too evenly (I-O: 2°C)", "Rear inner minus outer 2°C", {1.0f, 3.0f}}}},
        // A wheel without both edges is left out of its axle's mean.
        {{94, 60, 0, 88},
         {80, 0, 80, 90},
         TempUnit::Fahrenheit,
         {{"Front: inner edge running hot (I-O: 25°F)", "Front inner minus outer 25°F", {14.0f}},
          {"Rear: outer edge hotter (I-O: -4°F)", "Rear inner minus outer -4°F", {-2.0f}}}},
    };
    for (const auto& c : cases) {
        AppConfig config = default_config();
        config.temp_unit = c.unit;
        LapRecord lap;
        lap.avg_tyre_temp_i = c.inner;
        lap.avg_tyre_temp_o = c.outer;
        const auto debrief = build_debrief(lap, config);
        ASSERT_EQ(debrief.size(), c.findings.size()) << c.inner[0];
        for (std::size_t i = 0; i < debrief.size(); ++i) {
            EXPECT_EQ(debrief[i].category, "Suspension");
            EXPECT_EQ(debrief[i].topic, "Camber");
            EXPECT_EQ(debrief[i].headline, c.findings[i].headline);
            EXPECT_EQ(debrief[i].detail->what_it_did, c.findings[i].what_it_did);
            EXPECT_EQ(debrief[i].detail->readings, c.findings[i].readings);
            const bool inner_hot = debrief[i].headline.find("inner edge") != std::string::npos;
            EXPECT_EQ(debrief[i].action,
                      inner_hot ? "Less negative camber" : "More negative camber");
            EXPECT_EQ(debrief[i].severity, inner_hot ? Severity::Warn : Severity::Info);
        }
    }
}

TEST(Debrief, BrakesAboveTheirCeilingSortToTheTop) {
    LapRecord lap;
    lap.car_model = k_formula;
    lap.max_brake_temp = {890, 890, 801, 700};
    lap.coasting_percent = 18.2f;
    lap.avg_wheels_pressure = {29.0f, 27.5f, 27.5f, 27.5f};
    const auto debrief = build_debrief(lap, default_config());
    ASSERT_EQ(debrief.size(), 3u);
    EXPECT_EQ(debrief[0].category, "Brakes");
    EXPECT_EQ(debrief[0].topic, "Temperature");
    EXPECT_EQ(debrief[0].headline, "RL overheating 801°C");
    EXPECT_EQ(debrief[0].action, "Open the brake ducts");
    EXPECT_EQ(debrief[0].detail->what_it_did, "RL peaked at 801°C");
    EXPECT_EQ(debrief[0].detail->readings, std::vector<float>{801});
    EXPECT_EQ(debrief[0].severity, Severity::Crit);
    EXPECT_EQ(debrief[1].topic, "Pressure");
    EXPECT_EQ(debrief[2].headline, "Coasting 18%");
    EXPECT_EQ(debrief[2].detail->what_it_did, "of the lap coasting 18%");
    EXPECT_EQ(debrief[2].detail->reading_weight, 0u);

    // A changed limit stands for every class and every wheel.
    AppConfig config = default_config();
    config.alerts.brake_temp_max = 850.0f;
    const auto changed = build_debrief(lap, config);
    ASSERT_FALSE(changed.empty());
    EXPECT_EQ(changed[0].headline, "Fronts overheating 890°C");
    EXPECT_EQ(changed[0].detail->readings, (std::vector<float>{890, 890}));
}

TEST(Debrief, RideHeightBalanceLockupsOverRotation) {
    const struct {
        const char* name;
        void (*set)(LapRecord&);
        const char* category;
        const char* topic;
        const char* headline;  // nullptr: no finding
        const char* what_it_did;
    } cases[] = {
        {"rear only low",
         [](LapRecord& l) {
             l.avg_ride_height = {0.0f, 0.012f};
         },
         "Aero", "Ride height", "Bottoming out (12 mm)", "lowest average height 12 mm"},
        {"both low",
         [](LapRecord& l) {
             l.avg_ride_height = {0.014f, 0.010f};
         },
         "Aero", "Ride height", "Bottoming out (10 mm)", "lowest average height 10 mm"},
        {"front low, rear high",
         [](LapRecord& l) {
             l.avg_ride_height = {0.013f, 0.060f};
         },
         "Aero", "Ride height", "Bottoming out (13 mm)", "lowest average height 13 mm"},
        {"high enough",
         [](LapRecord& l) {
             l.avg_ride_height = {0.016f, 0.020f};
         },
         "", "", nullptr, ""},
        {"balance even", [](LapRecord& l) { l.oversteer_count = l.understeer_count = 3; }, "", "",
         nullptr, ""},
        {"oversteer",
         [](LapRecord& l) {
             l.oversteer_count = 3;
             l.understeer_count = 2;
         },
         "Balance", "Oversteer", "Oversteer: 3x", "Oversteer: 3x, against understeer 2x"},
        {"understeer",
         [](LapRecord& l) {
             l.oversteer_count = 1;
             l.understeer_count = 7;
         },
         "Balance", "Understeer", "Understeer: 7x", "Understeer: 7x, against oversteer 1x"},
        {"two lockups", [](LapRecord& l) { l.lockup_count = 2; }, "", "", nullptr, ""},
        {"three lockups", [](LapRecord& l) { l.lockup_count = 3; }, "Driving", "Braking",
         "Lockups: 3", "Lockups: 3"},
        {"over-rotation",
         [](LapRecord& l) {
             l.scrubbing_incidents = 4;
             l.max_steering_over_rotation = 35.4f;
         },
         "Driving", "Steering", "Over-rotation: 4x, 35°", "Over-rotation: 4x, worst 35°"},
    };
    for (const auto& c : cases) {
        LapRecord lap;
        lap.telemetry_trace.resize(100);
        c.set(lap);
        const auto debrief = build_debrief(lap, default_config());
        if (!c.headline) {
            EXPECT_TRUE(debrief.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(debrief.size(), 1u) << c.name;
        const Advice& a = debrief[0];
        EXPECT_EQ(a.category, c.category) << c.name;
        EXPECT_EQ(a.topic, c.topic) << c.name;
        EXPECT_EQ(a.headline, c.headline) << c.name;
        EXPECT_EQ(a.detail->what_it_did, c.what_it_did) << c.name;
        EXPECT_TRUE(a.detail->readings.empty());
        EXPECT_EQ(a.detail->reading_weight, 0u);
        EXPECT_EQ(a.severity, c.category == std::string("Aero") ? Severity::Warn : Severity::Info);
    }
}

// Severity first, and the section order among equals.
TEST(Debrief, EveryFindingInItsPlace) {
    const auto debrief = build_debrief(testing::lap_with_every_debrief_finding(), default_config());
    std::vector<std::string> headlines;
    for (const Advice& a : debrief) headlines.push_back(a.headline);
    EXPECT_EQ(headlines, (std::vector<std::string>{
                             "FL overheating 700°C",
                             // the live rule's target for the class; the rears' 25 psi was read
                             // on tyres below their window, and says nothing of the cold setting
                             "Fronts over 29.0 psi (target 27.5 psi)",
                             "Fronts over temperature 101°C",
                             "Front: inner edge running hot (I-O: 20°C)",
                             "Bottoming out (10 mm)",
                             "Rears cold 60°C",
                             "Rear: heated too evenly (I-O: 2°C)",
                             "Oversteer: 5x",
                             "Lockups: 4",
                             "Over-rotation: 3x, 12°",
                             "Coasting 20%",
                         }));
    for (const Advice& a : debrief) {
        EXPECT_FLOAT_EQ(a.score, 0.9f);
        EXPECT_TRUE(a.items.empty());
        ASSERT_TRUE(a.detail);
        EXPECT_EQ(a.detail->reading_weight, a.detail->readings.empty() ? 0u : 5400u) << a.headline;
    }
}

}  // namespace
}  // namespace korvane
