#include "telemetry/reading_json.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace korvane {
namespace {

using ::testing::HasSubstr;

// A default reading, written by hand in the order the LAN form fixes.
constexpr const char* k_default_reading_json =
    R"({"car":{"speed_kmh":0.0,"rpm":0,"gear":0,"throttle":0.0,"brake":0.0,"clutch":0.0,"steer_angle":0.0,)"
    R"("fuel_litres":0.0,"acc_g":[0.0,0.0,0.0],"wheel_slip":[0.0,0.0,0.0,0.0],"wheel_load":[0.0,0.0,0.0,0.0],)"
    R"("tyre_pressure_psi":[0.0,0.0,0.0,0.0],"tyre_wear":[0.0,0.0,0.0,0.0],"tyre_core_temp_c":[0.0,0.0,0.0,0.0],)"
    R"("tyre_temp_inner_c":[0.0,0.0,0.0,0.0],"tyre_temp_middle_c":[0.0,0.0,0.0,0.0],)"
    R"("tyre_temp_outer_c":[0.0,0.0,0.0,0.0],"brake_temp_c":[0.0,0.0,0.0,0.0],"brake_pad_mm":[0.0,0.0,0.0,0.0],)"
    R"("brake_disc_mm":[0.0,0.0,0.0,0.0],"camber_rad":[0.0,0.0,0.0,0.0],"suspension_travel":[0.0,0.0,0.0,0.0],)"
    R"("ride_height_m":[0.0,0.0],"brake_bias":0.0,"air_temp_c":0.0,"road_temp_c":0.0,"tc":0.0,"tc_level":0,)"
    R"("tc_in_action":0.0,"abs":0.0,"abs_level":0,"abs_in_action":0.0,"damage":[0.0,0.0,0.0,0.0,0.0],)"
    R"("tyres_off_track":0,"reference_delta_s":0.0,"force_feedback":0.0,"pit_limiter":false},)"
    R"("session":{"status":"Off","kind":"Unknown","completed_laps":0,"total_laps":0,"position":0,)"
    R"("current_lap_ms":0,"last_lap_ms":0,"best_lap_ms":0,"session_time_left_ms":0.0,"current_sector":0,)"
    R"("last_sector_ms":0,"track_position":0.0,"distance_travelled_m":0.0,"car_position_m":[0.0,0.0,0.0],)"
    R"("surface_grip":0.0,"wind_speed_kmh":0.0,"wind_direction_deg":0.0,"fuel_per_lap":0.0,"compound":"",)"
    R"("in_pit_lane":false,"tc_cut":0,"engine_map":0,"lap_is_valid":true},)"
    R"("fixed":{"car_model":"","track":"","track_config":"","driver_name":"","sector_count":0,"max_rpm":0,)"
    R"("max_fuel_litres":0.0,"track_length_m":0.0},)"
    R"("capabilities":{"tyre_edge_temps":false,"sectors":false,"setups":false,"tyre_wear":false,)"
    R"("track_grip":false,"brake_wear":false,"lap_validity":false,"wind":false,"ride_height":false,)"
    R"("in_game_panel":false,"damage":false}})";

Reading busy_reading() {
    Reading r;
    r.car.speed_kmh = 30.0f;
    r.car.rpm = 7250;
    r.car.gear = 3;
    r.car.throttle = 0.75f;
    r.car.steer_angle = -0.125f;
    r.car.acc_g = {1.25f, 1.0f, -1.5f};
    r.car.tyre_pressure_psi = {27.1f, 27.3f, 26.9f, 27.0f};
    r.car.ride_height_m = {0.052f, 0.071f};
    r.car.brake_bias = 0.56f;
    r.car.damage = {0, 0.5f, 0, 0, 1e-7f};
    r.car.tc_level = -2;
    r.car.pit_limiter = true;
    r.session.status = SessionStatus::Live;
    r.session.kind = SessionKind::Race;
    r.session.completed_laps = 4;
    r.session.current_lap_ms = 92456;
    r.session.session_time_left_ms = 1.8e6f;
    r.session.track_position = 0.3333f;
    r.session.car_position_m = {-120.5f, 3.25f, 4410.0f};
    r.session.compound = "Soft \"S\"";
    r.session.lap_is_valid = false;
    r.fixed.car_model = "ks_ferrari_488_gt3";
    r.fixed.track = "monza";
    r.fixed.driver_name = "Ana \xC5\xA0imi\xC4\x87";
    r.fixed.max_rpm = 8000;
    r.fixed.track_length_m = 5793.0f;
    r.capabilities.sectors = true;
    r.capabilities.damage = true;
    return r;
}

// Equality that counts NaN as equal to NaN, member by member through the JSON text.
void expect_same(const Reading& a, const Reading& b) {
    EXPECT_EQ(reading_to_json(a), reading_to_json(b));
}

TEST(ReadingJson, DefaultReadingIsWrittenInTheFixedOrder) {
    EXPECT_EQ(reading_to_json(Reading{}), k_default_reading_json);
}

TEST(ReadingJson, ValuesAreWrittenCompactAndShortest) {
    Reading r = busy_reading();
    r.car.acc_g[0] = std::numeric_limits<float>::quiet_NaN();
    r.car.brake = std::numeric_limits<float>::infinity();
    const std::string text = reading_to_json(r);
    EXPECT_EQ(text.find_first_of(" \n\t"), text.find(' ', text.find("Soft")));  // the only space is inside a text
    EXPECT_THAT(text, HasSubstr(R"({"car":{"speed_kmh":30.0,"rpm":7250,"gear":3,"throttle":0.75,"brake":null,)"));
    EXPECT_THAT(text, HasSubstr(R"("acc_g":[null,1.0,-1.5],)"));
    EXPECT_THAT(text, HasSubstr(R"("tyre_pressure_psi":[27.1,27.3,26.9,27.0],)"));
    EXPECT_THAT(text, HasSubstr(R"("damage":[0.0,0.5,0.0,0.0,1e-7],)"));
    EXPECT_THAT(text, HasSubstr(R"("tc_level":-2,)"));
    EXPECT_THAT(text, HasSubstr(R"("session":{"status":"Live","kind":"Race","completed_laps":4,)"));
    EXPECT_THAT(text, HasSubstr(R"("session_time_left_ms":1800000.0,)"));
    EXPECT_THAT(text, HasSubstr(R"("compound":"Soft \"S\"",)"));
    EXPECT_THAT(text, HasSubstr(R"("driver_name":"Ana Šimić",)"));
}

TEST(ReadingJson, CompoundThatIsNotUtf8IsWrittenEmpty) {
    Reading r;
    r.session.compound = "Med\xFFium";
    EXPECT_THAT(reading_to_json(r), HasSubstr(R"("compound":"",)"));
}

TEST(ReadingJson, OverlongCompoundIsCutAtACharacterSoItReadsBack) {
    Reading r;
    r.session.compound = std::string(31, 'a') + "\xC3\xA9";  // 33 bytes, the last character straddling 32
    const std::string text = reading_to_json(r);
    EXPECT_THAT(text, HasSubstr("\"compound\":\"" + std::string(31, 'a') + "\","));
    EXPECT_TRUE(reading_from_json(text).has_value());
}

TEST(ReadingJson, ReadsBackFromAnyMemberOrder) {
    const Reading original = busy_reading();
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(reading_to_json(original));
    std::mt19937 rng(11);
    const auto shuffle = [&](nlohmann::ordered_json& object) {
        std::vector<std::pair<std::string, nlohmann::ordered_json>> copy;
        for (auto& [k, v] : object.items()) copy.emplace_back(k, v);
        std::shuffle(copy.begin(), copy.end(), rng);
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (auto& [k, v] : copy) out[k] = v;
        object = out;
    };
    for (auto& [key, part] : doc.items()) shuffle(part);
    shuffle(doc);
    ASSERT_NE(doc.dump(), reading_to_json(original));

    const auto back = reading_from_json(doc.dump());
    ASSERT_TRUE(back.has_value()) << back.error();
    EXPECT_EQ(*back, original);
}

TEST(ReadingJson, NullReadsAsNanAndMissingMembersAsZero) {
    const auto back = reading_from_json(R"({"car":{"speed_kmh":null,"rpm":6000},"session":{"status":"Paused"}})");
    ASSERT_TRUE(back.has_value()) << back.error();
    EXPECT_TRUE(std::isnan(back->car.speed_kmh));
    EXPECT_EQ(back->car.rpm, 6000);
    EXPECT_EQ(back->session.status, SessionStatus::Paused);
    Reading expected;
    expected.car.speed_kmh = back->car.speed_kmh;
    expected.car.rpm = 6000;
    expected.session.status = SessionStatus::Paused;
    expect_same(*back, expected);
}

TEST(ReadingJson, UnknownMembersAreSkippedAndAnyNumberIsTaken) {
    const auto back = reading_from_json(
        R"({"later":{"deep":[1,{"x":[]}]},"car":{"speed_kmh":3e1,"boost":1.2,"acc_g":[1,-0.5E0,2]},)"
        R"("fixed":{"track":"spa","extra":null},"capabilities":{"wind":true,"sonar":true}})");
    ASSERT_TRUE(back.has_value()) << back.error();
    EXPECT_EQ(back->car.speed_kmh, 30.0f);
    EXPECT_EQ(back->car.acc_g, (std::array<float, 3>{1.0f, -0.5f, 2.0f}));
    EXPECT_EQ(back->fixed.track, "spa");
    EXPECT_TRUE(back->capabilities.wind);
}

TEST(ReadingJson, NumbersBeyondAFloatBecomeInfinityOrZero) {
    const auto back = reading_from_json(R"({"car":{"speed_kmh":1e60,"throttle":-1e400,"brake":1e-400}})");
    ASSERT_TRUE(back.has_value()) << back.error();
    EXPECT_EQ(back->car.speed_kmh, std::numeric_limits<float>::infinity());
    EXPECT_EQ(back->car.throttle, -std::numeric_limits<float>::infinity());
    EXPECT_EQ(back->car.brake, 0.0f);
}

TEST(ReadingJson, RejectsWhatABadPeerCouldSend) {
    const std::string long_compound(33, 'x');
    const std::string long_name(257, 'n');
    const struct {
        std::string json;
        const char* error;
    } cases[] = {
        {R"({"session":{"compound":")" + long_compound + R"("}})", "session.compound: text longer than 32 bytes"},
        {R"({"session":{"compound":")" + std::string(32, 'x') + R"("}})", nullptr},
        {R"({"fixed":{"driver_name":")" + long_name + R"("}})", "fixed.driver_name: text longer than 256 bytes"},
        {R"({"car":{"acc_g":[1,2]}})", "car.acc_g: expected 3 values, found 2"},
        {R"({"car":{"wheel_load":[1,2,3,4,5]}})", "car.wheel_load: expected 4 values, not more"},
        {R"({"car":{"damage":1}})", "car.damage: expected an array of 5"},
        {R"({"car":{"rpm":2147483648}})", "car.rpm: whole number out of range"},
        {R"({"car":{"rpm":-2147483648}})", nullptr},
        {R"({"car":{"gear":2.5}})", "car.gear: expected a whole number"},
        {R"({"car":{"speed_kmh":"fast"}})", "car.speed_kmh: expected a number"},
        {R"({"car":{"pit_limiter":1}})", "car.pit_limiter: expected true or false"},
        {R"({"session":{"status":"Racing"}})", "session.status: unknown session status \"Racing\""},
        {R"({"session":{"kind":"Race"},"session":{}})", "session: given twice"},
        {R"({"car":{"rpm":1,"rpm":2}})", "car.rpm: given twice"},
        {R"({"x":1,"x":2})", "x: given twice"},
        {R"({"car":[1,2,3]})", "car: expected an object"},
        {R"([])", "expected an object"},
        {R"({"car":{}} x)", "unexpected 'x' after the value at line 1, column 12"},
        {R"({"car":{})", "unfinished object"},
        {R"({"fixed":{"track":"\ud800"}})", "lone surrogate"},
        {"{\"fixed\":{\"track\":\"a\xFF\"}}", "not valid UTF-8"},
    };
    for (const auto& c : cases) {
        const auto r = reading_from_json(c.json);
        if (c.error == nullptr) {
            EXPECT_TRUE(r.has_value()) << c.json << ": " << r.error();
            continue;
        }
        ASSERT_FALSE(r.has_value()) << c.json;
        EXPECT_THAT(r.error(), HasSubstr(c.error)) << c.json;
        EXPECT_EQ(r.error().find('\n'), std::string::npos);
    }
}

TEST(ReadingJson, DeepNestingAndHugeInputAreRefused) {
    const std::string deep = R"({"later":)" + std::string(100, '[') + std::string(100, ']') + "}";
    EXPECT_FALSE(reading_from_json(deep).has_value());
    EXPECT_FALSE(reading_from_json(std::string(70000, ' ') + "{}").has_value());
}

TEST(ReadingJson, ReadsFromAParsedValue) {
    const Reading original = busy_reading();
    const auto value = nlohmann::json::parse(reading_to_json(original));
    const auto back = reading_from_json_value(value);
    ASSERT_TRUE(back.has_value()) << back.error();
    EXPECT_EQ(*back, original);
}

// Whatever arrives, the reader answers with a reading or one line of error, never a crash.
TEST(ReadingJson, DamagedDatagramsAreRefusedCleanly) {
    const std::string good = reading_to_json(busy_reading());
    std::mt19937 rng(5);
    std::uniform_int_distribution<std::size_t> where(0, good.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    for (std::size_t cut = 0; cut < good.size(); cut += 7) {
        const auto r = reading_from_json(std::string_view(good).substr(0, cut));
        ASSERT_FALSE(r.has_value());
        ASSERT_EQ(r.error().find('\n'), std::string::npos);
    }
    for (int i = 0; i < 3000; ++i) {
        std::string bad = good;
        for (int k = 0; k < 3; ++k) bad[where(rng)] = static_cast<char>(byte(rng));
        const auto r = reading_from_json(bad);
        if (!r.has_value()) {
            ASSERT_EQ(r.error().find('\n'), std::string::npos) << r.error();
        }
    }
}

}  // namespace
}  // namespace korvane
