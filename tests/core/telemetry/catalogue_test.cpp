#include "telemetry/catalogue.h"

#include <gtest/gtest.h>

#include "telemetry/car_class.h"

namespace korvane {
namespace {

TEST(ChannelCatalogue, EntriesInOrderWithTheirRangesAndLines) {
    const struct {
        const char* group;
        const char* title;
        double bottom, top;
        std::size_t lines;
    } expected[] = {
        {"TYRES", "CORE TEMPERATURE", 0, 140, 4},
        {"TYRES", "TREAD — INNER", 0, 140, 4},
        {"TYRES", "TREAD — MIDDLE", 0, 140, 4},
        {"TYRES", "TREAD — OUTER", 0, 140, 4},
        {"TYRES", "PRESSURE", 20, 34, 4},
        {"TYRES", "TREAD LEFT", 0, 100, 4},
        {"TYRES", "SLIP", 0, 1, 4},
        {"BRAKES", "TEMPERATURE", 0, 900, 4},
        {"BRAKES", "PAD LEFT", 0, 32, 4},
        {"SUSPENSION", "TRAVEL", 0, 0.12, 1},
        {"SUSPENSION", "LOAD", 0, 9000, 1},
        {"SUSPENSION", "CAMBER", -0.12, 0.02, 1},
        {"SUSPENSION", "RIDE HEIGHT", 0, 0.15, 2},
        {"DRIVER", "PEDALS", 0, 100, 3},
        {"DRIVER", "STEERING", -1, 1, 1},
        {"CAR", "SPEED", 0, 320, 1},
        {"CAR", "REVS", 0, 10000, 1},
        {"CAR", "GEAR", 0, 8, 1},
        {"CAR", "FUEL", 0, 120, 1},
        {"CAR", "BRAKE BIAS", 40, 70, 1},
        {"ELECTRONICS", "TRACTION CONTROL", 0, 100, 1},
        {"ELECTRONICS", "ABS", 0, 100, 1},
        {"ELECTRONICS", "FORCE FEEDBACK", 0, 120, 1},
        {"FORCES", "LATERAL AND LONGITUDINAL", -3, 3, 2},
        {"FORCES", "VERTICAL", -1, 3, 1},
        {"CONDITIONS", "AIR AND ROAD", 0, 60, 2},
    };
    const auto& catalogue = channel_catalogue();
    ASSERT_EQ(catalogue.size(), std::size(expected));
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const ChannelEntry& e = catalogue[i];
        EXPECT_EQ(e.group, expected[i].group) << i;
        EXPECT_EQ(e.title, expected[i].title) << i;
        EXPECT_EQ(e.bottom, expected[i].bottom) << e.title;
        EXPECT_EQ(e.top, expected[i].top) << e.title;
        EXPECT_EQ(e.series.size(), expected[i].lines) << e.title;
        for (const ChannelSeries& s : e.series) {
            EXPECT_NE(s.value, nullptr);
            EXPECT_FALSE(s.name.empty());
            EXPECT_TRUE(s.unit.empty() || s.unit.front() == ' ') << e.title;
            EXPECT_NE(s.colour & 0xFF, 0u) << e.title;  // not transparent
        }
    }
    EXPECT_EQ(&channel_catalogue(), &catalogue);  // built once
}

TEST(ChannelCatalogue, LinesReadTheirChannelsInPlotUnits) {
    TelemetryPoint p;
    p.speed = 212.5f;
    p.gas = 0.8f;
    p.brake = 0.25f;
    p.gear = 5;
    p.rpms = 7400;
    p.detail.clutch = 0.1f;
    p.detail.tyre_core_temp_c = {81, 82, 83, 84};
    p.detail.brake_pad_mm = {20, 21, 22, 23};
    p.detail.wheel_load = {3000, 3200, 3400, 3600};
    p.detail.camber_rad = {-0.05f, 0.05f, -0.03f, 0.03f};  // right-hand wheels come mirrored
    p.detail.brake_bias = 56.0f;
    p.detail.tc = 0.3f;
    p.detail.ffb = 1.1f;
    const auto& c = channel_catalogue();
    const auto read = [&](std::size_t entry, std::size_t line) { return c[entry].series[line].value(p); };
    EXPECT_EQ(read(0, 2), 83.0f);
    EXPECT_EQ(read(8, 3), 23.0f);
    EXPECT_EQ(read(10, 0), 3300.0f);
    EXPECT_FLOAT_EQ(read(11, 0), -0.04f);
    EXPECT_FLOAT_EQ(read(13, 0), 80.0f);
    EXPECT_FLOAT_EQ(read(13, 1), 25.0f);
    EXPECT_FLOAT_EQ(read(13, 2), 10.0f);
    EXPECT_EQ(read(15, 0), 212.5f);
    EXPECT_EQ(c[15].series[0].unit, " km/h");
    EXPECT_EQ(read(16, 0), 7400.0f);
    EXPECT_EQ(read(17, 0), 5.0f);
    EXPECT_EQ(read(19, 0), 56.0f);
    EXPECT_FLOAT_EQ(read(20, 0), 30.0f);
    EXPECT_FLOAT_EQ(read(22, 0), 110.0f);
}

TEST(ChannelCatalogue, PresetIsPedalsThenSpeed) {
    EXPECT_EQ(find_channel_preset(), (std::vector<std::size_t>{13, 15}));
}

TEST(CarClass, TagsOfTheId) {
    const struct {
        const char* id;
        std::optional<CarClass> car_class;
    } cases[] = {
        {"ks_ferrari_488_gt3", CarClass::Gt3},
        {"KS_Porsche_911_GT3_R_2016", CarClass::Gt3},
        {"ks_audi_r8_lms_2016", CarClass::Gt3},
        {"ks_porsche_cayman_gt4_clubsport", CarClass::Gt4},
        {"ks_maserati_gt_mc_gt4", CarClass::Gt4},
        {"ks_ford_gt40", std::nullopt},  // "gt4" inside "gt40" is not a tag
        {"ks_porsche_911_rsr_2017", CarClass::GrandTouringPro},
        {"ks_porsche_911_gt3_rsr", CarClass::GrandTouringPro},
        {"ks_corvette_c7r", CarClass::GrandTouringPro},
        {"ks_ferrari_488_gte", CarClass::GrandTouringPro},
        {"ks_porsche_919_hybrid_2016", CarClass::Prototype},
        {"ks_audi_lmp1", CarClass::Prototype},
        {"ks_mazda_787b", CarClass::Prototype},
        {"rss_formula_hybrid_2021", CarClass::Formula},
        {"ks_ferrari_sf15t", CarClass::Formula},
        {"lotus_exos_125_s1", CarClass::Formula},
        {"tatuusfa1", CarClass::Formula},
        {"bmw_m3_e30_dtm", CarClass::TouringCar},
        {"ks_audi_a4_touring", CarClass::TouringCar},
        {"ks_honda_civic_tcr", CarClass::TouringCar},
        {"ks_mclaren_p1", std::nullopt},
        {"abarth500", std::nullopt},
        {"ks_mazda_mx5_nd", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(car_class_of(c.id), c.car_class) << c.id;
}

TEST(CarClass, DisplayNames) {
    EXPECT_EQ(car_class_name(CarClass::Formula), "Formula");
    EXPECT_EQ(car_class_name(CarClass::GrandTouringPro), "GrandTouringPro");
    EXPECT_EQ(car_class_name(CarClass::Vintage), "Vintage");
    EXPECT_EQ(car_class_name(std::nullopt), "Unknown");
}

}  // namespace
}  // namespace korvane
