#include "telemetry/lap_json.h"

#include <algorithm>
#include <limits>
#include <random>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "telemetry/record_fields.h"

namespace korvane {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

LapData sample_lap() {
    LapData lap;
    for (int i = 0; i < 3; ++i) {
        TelemetryPoint p;
        p.distance = 0.25f * static_cast<float>(i);
        p.time_ms = 30000 * i;
        p.speed = 180.5f + static_cast<float>(i);
        p.gas = 0.9f;
        p.gear = 4;
        p.rpms = 7100;
        p.steer = -0.1f;
        p.lat_g = 1.1f;
        p.lon_g = -0.4f;
        p.x = 10.0f * static_cast<float>(i);
        p.y = -3.5f;
        p.detail.measured = true;
        p.detail.brake_bias = 56.5f;
        p.detail.tyre_temp_middle_c = {80, 81, 78.5f, 79};
        p.detail.ride_height_m = {0.05f, 0.07f};
        lap.telemetry_trace.push_back(p);
    }
    lap.lap_number = 7;
    lap.lap_time_ms = 92456;
    lap.valid = true;
    lap.sectors = {30100, 31000, 31356};
    lap.car_model = "ks_mazda_mx5_cup";
    lap.track_name = "magione";
    lap.track_length_m = 2507;
    lap.max_speed = 182.5f;
    lap.gear_shifts = 14;
    lap.peak_brake_g = -1.2f;
    lap.avg_tyre_temp = {81, 82, 79, 80};
    lap.avg_ride_height = {0.048f, 0.066f};
    lap.radar = {72.5f, 40};
    return lap;
}

// The array form: every record written as the list of its values in field order.
nlohmann::ordered_json to_array_form(const nlohmann::ordered_json& value, bool is_record) {
    if (value.is_object()) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const auto& [key, member] : value.items()) {
            const bool list_of_records = key == "telemetry_trace";
            out.push_back(member.is_object() ? to_array_form(member, true)
                          : list_of_records  ? to_array_form(member, false)
                                             : member);
        }
        return out;
    }
    if (value.is_array() && !is_record) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const auto& item : value) out.push_back(to_array_form(item, true));
        return out;
    }
    return value;
}

TEST(LapJson, FileIsIndentedByTwoSpacesInFieldOrder) {
    const std::string text = lap_to_json(sample_lap());
    // Each sample is one line of its values in field order, its detail nested inside.
    EXPECT_THAT(text, StartsWith("{\n  \"telemetry_trace\": [\n    [0.0,0,180.5,0.9,0.0,4,7100,-0.1,1.1,-0.4,"));
    EXPECT_THAT(text, HasSubstr(",[true,"));
    EXPECT_THAT(text, HasSubstr("]],\n    [0.25,30000,181.5,"));
    EXPECT_THAT(text, HasSubstr("  ],\n  \"lap_number\": 7,\n  \"lap_time_ms\": 92456,\n  \"valid\": true,\n"
                                "  \"sectors\": [\n    30100,\n    31000,\n    31356\n  ],\n"));
    EXPECT_THAT(text, HasSubstr("  \"radar\": {\n    \"smoothness\": 72.5,\n    \"aggression\": 40.0\n  }\n}"));
    EXPECT_EQ(text.find("from_file"), std::string::npos);
    EXPECT_EQ(lap_to_json(LapData{}).find("\"telemetry_trace\": [],"), 4u);
}

// A 90 s lap at 60 readings a second makes a small file.
TEST(LapJson, ANinetySecondLapFileIsFarBelowTheSizeCap) {
    LapData lap = sample_lap();
    TelemetryPoint p = lap.telemetry_trace.back();
    p.detail.tyre_core_temp_c = {85.123f, 86.456f, 83.789f, 84.012f};
    p.detail.tyre_pressure_psi = {27.61f, 27.58f, 26.93f, 27.02f};
    p.detail.brake_temp_c = {412.7f, 405.3f, 301.9f, 298.4f};
    p.detail.wheel_load = {3412.5f, 3390.25f, 3801.75f, 3777.125f};
    lap.telemetry_trace.assign(5400, p);
    for (std::size_t i = 0; i < lap.telemetry_trace.size(); ++i) {
        lap.telemetry_trace[i].distance = static_cast<float>(i) / 5400.0f;
        lap.telemetry_trace[i].time_ms = static_cast<std::int32_t>(i * 1000 / 60);
    }
    const std::string text = lap_to_json(lap);
    EXPECT_LT(text.size(), 5u * 1024 * 1024);
    const auto back = lap_from_json(text);
    ASSERT_TRUE(back.has_value()) << back.error();
    EXPECT_EQ(back->telemetry_trace.size(), 5400u);
    EXPECT_EQ(back->telemetry_trace[4000], lap.telemetry_trace[4000]);
}

// Sets every value of a record to the longest text its type can be written as.
struct Widen {
    void operator()(float& v) const { v = -1e15f; }  // "-1000000000000000.0"
    void operator()(std::int32_t& v) const { v = std::numeric_limits<std::int32_t>::min(); }
    void operator()(std::uint32_t& v) const { v = std::numeric_limits<std::uint32_t>::max(); }
    void operator()(bool& v) const { v = false; }
    template <class T, std::size_t N>
    void operator()(std::array<T, N>& values) const {
        for (T& v : values) (*this)(v);
    }
    template <JsonRecord R>
    void operator()(R& record) const {
        RecordFields<R>::visit(record, [this](std::string_view, auto& member) { (*this)(member); });
    }
};

TEST(LapJson, TheWidestSampleLineIsTheOneTheWriterMakes) {
    LapData lap;
    lap.telemetry_trace.resize(2);
    Widen{}(lap.telemetry_trace[0]);
    const std::string text = lap_to_json(lap);
    const std::size_t start = text.find("\n    [");
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = text.find('\n', start + 1);
    EXPECT_EQ(end - start, widest_sample_line());  // "    [" … "],\n"
}

// Every lap the session keeps must read back: the longest trace, every value at its widest,
// and names at the reader's limit, escaped.
TEST(LapJson, TheLongestLapAtItsWidestReadsBackAndAnythingLargerIsRefused) {
    LapData lap;
    TelemetryPoint wide;
    Widen{}(wide);
    lap.telemetry_trace.assign(k_max_lap_trace, wide);
    lap.car_model = std::string(1024, '\x01');
    lap.track_name = std::string(1024, '"');
    lap.lap_time_ms = std::numeric_limits<std::int32_t>::min();
    std::string text = lap_to_json(lap);
    EXPECT_LE(text.size(), lap_file_max_bytes());
    auto back = lap_from_json(text);
    ASSERT_TRUE(back.has_value()) << back.error();
    back->from_file = false;
    EXPECT_TRUE(*back == lap);

    text.clear();
    text.shrink_to_fit();
    back = {};
    const auto over = lap_from_json(std::string(lap_file_max_bytes() + 1, ' '));
    ASSERT_FALSE(over.has_value());
    EXPECT_THAT(over.error(), HasSubstr("more than any lap file holds"));
}

TEST(LapJson, RoundTripsThroughTheObjectForm) {
    const LapData lap = sample_lap();
    const auto back = lap_from_json(lap_to_json(lap));
    ASSERT_TRUE(back.has_value()) << back.error();
    EXPECT_TRUE(back->from_file);
    LapData expected = lap;
    expected.from_file = true;
    EXPECT_EQ(*back, expected);
}

TEST(LapJson, ReadsTheArrayForm) {
    const LapData lap = sample_lap();
    const auto doc = nlohmann::ordered_json::parse(lap_to_json(lap));
    const std::string array_text = to_array_form(doc, true).dump(2);
    ASSERT_EQ(array_text.front(), '[');
    const auto back = lap_from_json(array_text);
    ASSERT_TRUE(back.has_value()) << back.error();
    LapData expected = lap;
    expected.from_file = true;
    EXPECT_EQ(*back, expected);

    // A shorter array leaves the fields after it at zero; a longer one is refused.
    const auto short_form = lap_from_json(R"([[], 3, 65000, true])");
    ASSERT_TRUE(short_form.has_value()) << short_form.error();
    EXPECT_EQ(short_form->lap_time_ms, 65000);
    EXPECT_TRUE(short_form->car_model.empty());
    auto too_long = to_array_form(doc, true);
    too_long.push_back(1);
    const auto refused = lap_from_json(too_long.dump());
    ASSERT_FALSE(refused.has_value());
    EXPECT_THAT(refused.error(), HasSubstr("more values than the record has fields"));
}

TEST(LapJson, OlderFilesWithoutNewFieldsLoad) {
    const auto back = lap_from_json(R"({"telemetry_trace":[{"distance":0.5,"time_ms":40000,"speed":120}],
        "lap_number":2,"lap_time_ms":81000,"valid":true,"best_ever":true,"from_file":false})");
    ASSERT_TRUE(back.has_value()) << back.error();
    ASSERT_EQ(back->telemetry_trace.size(), 1u);
    EXPECT_FALSE(back->telemetry_trace[0].detail.measured);
    EXPECT_EQ(back->telemetry_trace[0].speed, 120.0f);
    EXPECT_TRUE(back->from_file);
}

TEST(LapJson, WhiteSpaceAfterTheValueLoadsAnythingElseFailsWithItsPlace) {
    const std::string text = lap_to_json(sample_lap());
    EXPECT_TRUE(lap_from_json(text + "\n\n  \t\r\n").has_value());

    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    const auto junk = lap_from_json(text + "\n  }");
    ASSERT_FALSE(junk.has_value());
    EXPECT_EQ(junk.error(), "unexpected '}' after the value at line " + std::to_string(lines + 2) + ", column 3");
}

TEST(LapJson, FaultsNameTheFieldLineAndColumn) {
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {"{\n  \"lap_number\": -1\n}", "lap_number: whole number out of range at line 2, column 17"},
        {"{\n  \"lap_time_ms\": 4294967296\n}", "lap_time_ms: whole number out of range at line 2, column 18"},
        {"{\"telemetry_trace\": [{}, {\"speed\": true}]}",
         "telemetry_trace[1].speed: expected a number at line 1, column 36"},
        {"{\"telemetry_trace\": [{\"detail\": {\"camber_rad\": [0, 0, 0]}}]}",
         "telemetry_trace[0].detail.camber_rad: expected 4 values, found 3"},
        {"{\"sectors\": [1, 2, 3, 4]}", "sectors: expected 3 values, not more"},
        {"{\"valid\": true, \"valid\": false}", "valid: given twice at line 1, column 17"},
        {"{\"car_model\": 12}", "car_model: expected a text"},
        {"{\"lap_number\": 1,}", "trailing comma in an object at line 1, column 18"},
        {"", "expected an object or an array at line 1, column 1"},
        {"{\"radar\": {\"smoothness\": 1e}}", "not a valid number"},
    };
    for (const auto& c : cases) {
        const auto r = lap_from_json(c.json);
        ASSERT_FALSE(r.has_value()) << c.json;
        EXPECT_THAT(r.error(), HasSubstr(c.error)) << c.json;
        EXPECT_EQ(r.error().find('\n'), std::string::npos);
    }
}

// A file stuffed with unknown members still loads in one pass (each key is checked once).
TEST(LapJson, ManyUnknownMembersLoad) {
    std::string text = "{";
    for (int i = 0; i < 100000; ++i) text += "\"k" + std::to_string(i) + "\":0,";
    text += "\"lap_number\":3}";
    const auto back = lap_from_json(text);
    ASSERT_TRUE(back.has_value()) << back.error();
    EXPECT_EQ(back->lap_number, 3u);
}

// Both forms, cut short or with bytes changed, load or fail with one line; never crash.
TEST(LapJson, DamagedFilesAreRefusedCleanly) {
    const auto doc = nlohmann::ordered_json::parse(lap_to_json(sample_lap()));
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> byte(0, 255);
    for (const std::string& good : {doc.dump(), to_array_form(doc, true).dump()}) {
        std::uniform_int_distribution<std::size_t> where(0, good.size() - 1);
        for (std::size_t cut = 0; cut < good.size(); cut += 5) {
            const auto r = lap_from_json(std::string_view(good).substr(0, cut));
            ASSERT_FALSE(r.has_value());
            ASSERT_EQ(r.error().find('\n'), std::string::npos);
        }
        for (int i = 0; i < 1500; ++i) {
            std::string bad = good;
            for (int k = 0; k < 3; ++k) bad[where(rng)] = static_cast<char>(byte(rng));
            const auto r = lap_from_json(bad);
            if (!r.has_value()) {
                ASSERT_EQ(r.error().find('\n'), std::string::npos) << r.error();
            }
        }
    }
}

}  // namespace
}  // namespace korvane
