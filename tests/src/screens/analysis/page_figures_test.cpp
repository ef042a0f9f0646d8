#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "screens/analysis/dynamics_figures.h"
#include "screens/analysis/engine_figures.h"
#include "screens/analysis/overview_figures.h"
#include "screens/analysis/traces_figures.h"
#include "src/screens/analysis/analysis_laps.h"
#include "telemetry/catalogue.h"

namespace korvane {
namespace {

using testing::lap_data;
using testing::shared_lap;

TEST(OverviewLap, PickedElseNewestAndAnIndexPastTheOldestGivesTheOldest) {
    const std::vector<SharedLap> laps{shared_lap(1, 90000, true), shared_lap(2, 91000, true)};
    EXPECT_EQ(overview_lap(laps, std::nullopt)->lap_number, 2u);
    EXPECT_EQ(overview_lap(laps, 1)->lap_number, 1u);
    EXPECT_EQ(overview_lap(laps, 7)->lap_number, 1u);
    EXPECT_EQ(overview_lap(std::vector<SharedLap>{}, 0), nullptr);
}

TEST(LapOverview, LineAgainstTheSessionBest) {
    const struct {
        const char* what;
        LapData lap;
        std::optional<std::int32_t> best;
        const char* validity;
        Tone validity_tone;
        const char* time;
        std::optional<std::string> against;
        Tone against_tone;
    } cases[] = {
        {"slower than the best", lap_data(7, 95432, true), 94920, "VALID", Tone::Good, "1:35.432", "+0.512 to best",
         Tone::Weak},
        {"the best itself", lap_data(3, 94920, true), 94920, "VALID", Tone::Good, "1:34.920", "session best", Tone::Good},
        {"no valid lap in the session", lap_data(2, 93000, false), std::nullopt, "INVALID", Tone::Warning, "1:33.000",
         std::nullopt, Tone::Text},
        {"no time: no delta", lap_data(4, 0, false), 94920, "INVALID", Tone::Warning, "—", std::nullopt, Tone::Text},
        {"faster than the best, invalid", lap_data(5, 94000, false), 94920, "INVALID", Tone::Warning, "1:34.000",
         "-0.920 to best", Tone::Weak},
    };
    for (const auto& c : cases) {
        const LapOverviewLine line = lap_overview_line(c.lap, c.best);
        EXPECT_EQ(line.lap, "Lap " + std::to_string(c.lap.lap_number)) << c.what;
        EXPECT_EQ(line.validity.text, c.validity) << c.what;
        EXPECT_EQ(line.validity.tone, c.validity_tone) << c.what;
        EXPECT_EQ(line.time, c.time) << c.what;
        ASSERT_EQ(line.against_best.has_value(), c.against.has_value()) << c.what;
        if (c.against) {
            EXPECT_EQ(line.against_best->text, *c.against) << c.what;
            EXPECT_EQ(line.against_best->tone, c.against_tone) << c.what;
        }
    }
}

std::vector<std::string> values(const std::vector<OverviewRow>& rows) {
    std::vector<std::string> out;
    for (const OverviewRow& r : rows) out.push_back(r.caption + "=" + r.value);
    return out;
}

TEST(OverviewPanels, TextsInTheLapsOwnUnits) {
    LapData lap = lap_data(7, 95432, true);
    lap.sectors = {31457, 0, 32001};
    lap.max_speed = 251.25f;
    lap.avg_speed = 160.0f;
    lap.min_corner_speed_avg = 88.04f;
    lap.peak_lat_g = 1.625f;
    lap.peak_brake_g = -1.274f;
    lap.gear_shifts = -3;
    lap.air_temp = 23.44f;
    lap.road_temp = 31.0f;
    lap.track_grip = 0.987f;
    lap.full_throttle_percent = 61.6f;
    lap.lockup_count = 2;
    lap.car_model = "ks_car";
    lap.track_name = "a##b %s";
    lap.fuel_used = 2.345f;
    lap.avg_tyre_temp = {81.4f, 82.6f, 79.5f, 80.0f};
    lap.avg_wheels_pressure = {27.46f, 27.5f, 26.94f, 27.0f};
    EXPECT_EQ(values(sector_rows(lap)), (std::vector<std::string>{"S1=31.457", "S2=not measured", "S3=32.001"}));
    EXPECT_EQ(sector_rows(lap)[1].tone, Tone::Weak);
    // The slowest corner's own minimum and name, not an average of the corners.
    std::vector<CornerFigures> lap_corners(3);
    const float minima[] = {120.0f, 88.04f, 95.0f};
    for (std::size_t i = 0; i < 3; ++i) lap_corners[i].min_speed = minima[i], lap_corners[i].name = fmt::format("Turn {}", i + 4);
    EXPECT_EQ(values(extended_stats_rows(lap, lap_corners)),
              (std::vector<std::string>{"TOP SPEED=251.2 km/h", "AVERAGE=160.0 km/h", "SLOWEST CORNER=88.0 km/h · Turn 5",
                                        "PEAK LATERAL=1.62 g", "HARDEST BRAKE=1.27 g", "GEAR CHANGES=-3"}));
    EXPECT_EQ(extended_stats_rows(lap, {})[2].value, "—");
    EXPECT_EQ(values(environment_rows(lap)), (std::vector<std::string>{"AIR=23.4 °C", "ROAD=31.0 °C", "GRIP=98.7 %"}));
    lap.track_grip = 0.0f;
    EXPECT_EQ(environment_rows(lap)[2].value, "not measured");
    EXPECT_EQ(values(inputs_rows(lap))[0], "FULL THROTTLE=62 %");
    EXPECT_EQ(values(inputs_rows(lap))[3], "LOCKUPS=2");
    EXPECT_EQ(values(metadata_rows(lap)),
              (std::vector<std::string>{"CAR=ks_car", "TRACK=a##b %s", "FUEL USED=2.35 L", "LENGTH=not measured"}));
    lap.track_length_m = 5793.4f;
    EXPECT_EQ(metadata_rows(lap)[3].value, "5793 m");
    const auto corners = each_corner_rows(lap);
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_EQ(corners[0].wheel, "FL");
    EXPECT_EQ(corners[0].values[0], "81");
    EXPECT_EQ(corners[2].values[2], "26.9");
    EXPECT_EQ(corners[3].wheel, "RR");
}

// A lap of 801 samples, one every 0.00125 of the lap; each eighth takes `part_ms[k]`. The trace
// stops at `last`, as a real one stops short of the line; the lap's time is the whole lap's.
LapData timed_lap(std::uint32_t number, bool valid, const std::vector<std::int32_t>& part_ms, float last = 1.0f) {
    LapData lap = lap_data(number, 0, valid, 0);
    std::int32_t t = 0;
    for (int i = 0; i <= 800; ++i) {
        TelemetryPoint p;
        p.distance = static_cast<float>(i) / 800.0f;
        p.time_ms = t;
        if (p.distance <= last) lap.telemetry_trace.push_back(p);
        if (i < 800) t += part_ms[static_cast<std::size_t>(std::min(i / 100, 7))] / 100;
    }
    lap.lap_time_ms = t;
    return lap;
}

TEST(MicroSectors, EightPartsAgainstTheBestCompleteLap) {
    const std::vector<std::int32_t> best_parts{4200, 5000, 6000, 7000, 8000, 9000, 10000, 11000};
    std::vector<std::int32_t> own_parts = best_parts;
    own_parts[0] = 4400;
    own_parts[3] = 6900;
    const auto best = std::make_shared<const LapData>(timed_lap(1, true, best_parts));
    const LapData own = timed_lap(2, true, own_parts);
    const std::vector<SharedLap> laps{best, std::make_shared<const LapData>(own)};

    const MicroSectors m = micro_sectors(own, laps);
    ASSERT_FALSE(m.note);
    ASSERT_EQ(m.rows.size(), 8u);
    std::vector<std::string> captions;
    for (const auto& r : m.rows) captions.push_back(r.caption);
    EXPECT_EQ(captions, (std::vector<std::string>{"0-12%", "12-25%", "25-37%", "37-50%", "50-62%", "62-75%", "75-87%",
                                                  "87-100%"}));
    EXPECT_EQ(m.rows[0].time, "4.40");
    EXPECT_EQ(m.rows[0].delta, "+0.20");
    EXPECT_EQ(m.rows[0].delta_tone, Tone::Alarm);
    EXPECT_EQ(m.rows[3].delta, "-0.10");
    EXPECT_EQ(m.rows[3].delta_tone, Tone::Good);

    const MicroSectors self = micro_sectors(*best, laps);
    for (const auto& r : self.rows) {
        EXPECT_EQ(r.delta, "+0.00");
        EXPECT_EQ(r.delta_tone, Tone::Good);
    }
}

TEST(MicroSectors, NotesAndMissingParts) {
    const std::vector<std::int32_t> parts(8, 5000);
    const auto full = std::make_shared<const LapData>(timed_lap(1, true, parts));
    const auto invalid = std::make_shared<const LapData>(timed_lap(2, false, parts));
    EXPECT_EQ(micro_sectors(*invalid, std::vector<SharedLap>{invalid}).note, std::string(k_no_complete_lap));
    EXPECT_EQ(micro_sectors(lap_data(3, 90000, true, 10), std::vector<SharedLap>{full}).note,
              std::string(k_trace_not_kept));
    const auto short_best = std::make_shared<const LapData>(lap_data(4, 30000, true, 15));
    EXPECT_EQ(micro_sectors(*full, std::vector<SharedLap>{full, short_best}).note, std::string(k_trace_not_kept));

    // A trace that ends short of the line still fills the last part: the eight add up to the lap.
    const LapData short_of_line = timed_lap(5, true, parts, 0.99f);
    const MicroSectors m = micro_sectors(short_of_line, std::vector<SharedLap>{full});
    ASSERT_EQ(m.rows.size(), 8u);
    std::int32_t sum = 0;
    for (const auto& r : m.rows) sum += r.ms;
    EXPECT_EQ(sum, short_of_line.lap_time_ms);
    EXPECT_EQ(m.rows[7].time, "5.00");
    EXPECT_EQ(m.rows[7].delta, "+0.00");
}

std::vector<TelemetryPoint> g_samples(std::initializer_list<std::pair<float, float>> lat_lon) {
    std::vector<TelemetryPoint> out;
    for (auto [lat, lon] : lat_lon) {
        TelemetryPoint p;
        p.lat_g = lat;
        p.lon_g = lon;
        out.push_back(p);
    }
    return out;
}

TEST(LapPeaks, ScaleFromLateralAndBrakingOnly) {
    const struct {
        const char* what;
        std::vector<TelemetryPoint> samples;
        int scale;
        std::vector<std::string> rows;
    } cases[] = {
        {"1.62 lateral, -2.05 braking", g_samples({{1.62f, 0.1f}, {-0.4f, -2.05f}}), 3,
         {"PEAK LATERAL=1.62 g", "HARDEST BRAKING=2.05 g", "HARDEST ACCELERATION=0.10 g", "BUDGET DRAWN AT=3 g",
          "BLENDED=50 % of the lap"}},
        {"under 1 g stays at 1", g_samples({{0.8f, 0.2f}, {0.1f, -0.9f}}), 1, {}},
        {"acceleration is not in the scale", g_samples({{1.5f, 0.0f}, {0.0f, -1.5f}, {0.0f, 3.4f}}), 2, {}},
        {"never brakes", g_samples({{0.2f, 0.5f}}), 1,
         {"PEAK LATERAL=0.20 g", "HARDEST BRAKING=0.00 g", "HARDEST ACCELERATION=0.50 g", "BUDGET DRAWN AT=1 g",
          "BLENDED=0 % of the lap"}},
        {"0.35 on an axis is not blended; one of four is",
         g_samples({{0.35f, 0.5f}, {0.5f, -0.35f}, {0.36f, -0.36f}, {0.0f, 0.0f}}), 1,
         {"PEAK LATERAL=0.50 g", "HARDEST BRAKING=0.36 g", "HARDEST ACCELERATION=0.50 g", "BUDGET DRAWN AT=1 g",
          "BLENDED=25 % of the lap"}},
        {"not a number is passed over", g_samples({{std::nanf(""), std::nanf("")}, {1.2f, 0.0f}}), 2, {}},
    };
    for (const auto& c : cases) {
        const LapPeaks p = lap_peaks(c.samples);
        EXPECT_EQ(p.scale, c.scale) << c.what;
        if (!c.rows.empty()) {
            EXPECT_EQ(values(peaks_rows(p)), c.rows) << c.what;
        }
    }
}

std::vector<TelemetryPoint> gear_samples(std::initializer_list<int> gears, float gas = 0.5f, float brake = 0.0f) {
    std::vector<TelemetryPoint> out;
    for (int g : gears) {
        TelemetryPoint p;
        p.gear = g;
        p.gas = gas;
        p.brake = brake;
        out.push_back(p);
    }
    return out;
}

std::vector<std::string> meters(const DrivingShares& d) {
    std::vector<std::string> out;
    for (const GearMeter& m : gear_meters(d)) out.push_back(m.gear + ":" + std::to_string(m.fraction) + ":" + m.value);
    return out;
}

TEST(DrivingShares, GearsPedalsAndChanges) {
    EXPECT_EQ(meters(driving_shares(gear_samples({3, 3, 4, 4}))),
              (std::vector<std::string>{"3:1.000000:50 %", "4:1.000000:50 %"}));
    EXPECT_EQ(meters(driving_shares(gear_samples({0, 0, 2, -1}))), (std::vector<std::string>{"2:1.000000:25 %"}))
        << "neutral and reverse count in the share but form no row";
    EXPECT_EQ(meters(driving_shares(gear_samples({8, 9, 7, 6}))),
              (std::vector<std::string>{"6:0.333333:25 %", "7:1.000000:75 %"}));
    EXPECT_TRUE(meters(driving_shares(gear_samples({0, 0}))).empty());
    EXPECT_EQ(driving_shares(gear_samples({3, 3, 4, 4, 3})).gear_changes, 2u);

    std::vector<TelemetryPoint> pedals = gear_samples({1, 1, 1, 1});
    pedals[0].gas = 0.979f;  // not full: the lap's figure counts 98 % open
    pedals[1].gas = 0.98f;
    pedals[2].gas = 0.05f;  // not coasting: both must be under 0.05
    pedals[2].brake = 0.05f;
    pedals[3].gas = 0.0f;
    pedals[3].brake = 0.01f;
    pedals[3].rpms = 8400;
    pedals[1].rpms = 7000;
    EXPECT_EQ(values(lap_driven_rows(driving_shares(pedals))),
              (std::vector<std::string>{"FULL THROTTLE=25 %", "COASTING=25 %", "GEAR CHANGES=0", "PEAK REVS=8400 rpm"}));
}

CarSheet sheet_ending_at(float rpm) {
    CarSheet s;
    s.name = "car";
    s.torque_curve = {{1000.0f, 300.0f}, {rpm, 350.0f}};
    s.power_curve = {{1000.0f, 100.0f}, {4000.0f, 420.0f}, {6000.0f, 420.0f}, {rpm, 380.0f}};
    return s;
}

std::vector<TelemetryPoint> revs(std::initializer_list<std::uint32_t> rpms) {
    std::vector<TelemetryPoint> out;
    for (std::uint32_t r : rpms) {
        TelemetryPoint p;
        p.rpms = r;
        out.push_back(p);
    }
    return out;
}

TEST(EngineCurves, HistogramBinsPeaksAndTheCap) {
    const widgets::EngineCurves c = engine_curves(sheet_ending_at(7800.0f), revs({8400, 8600, 0, 499, 500}));
    ASSERT_EQ(c.bands.size(), 17u) << "0 to 8500 rpm";
    EXPECT_EQ(c.bands[16], 1.0f) << "8400 in the last bin, 8600 in none";
    EXPECT_EQ(c.bands[0], 2.0f);
    EXPECT_EQ(c.bands[1], 1.0f);
    EXPECT_EQ(c.largest_band, 2.0f);
    EXPECT_FLOAT_EQ(c.band_top, 420.0f);
    ASSERT_TRUE(c.peak_power);
    EXPECT_EQ(c.peak_power->x, 6000.0) << "of equal peaks the later";
    EXPECT_EQ(c.peak_torque->x, 7800.0);

    EXPECT_EQ(engine_curves(sheet_ending_at(600.0f), {}).bands.size(), 3u) << "at least 1000 rpm";
    const float huge = std::numeric_limits<float>::max();
    EXPECT_EQ(engine_curves(sheet_ending_at(huge), {}).bands.size(), 61u) << "capped at 30,000 rpm";

    CarSheet odd = sheet_ending_at(7000.0f);
    odd.torque_curve.push_back({std::nanf(""), 900.0f});
    odd.power_curve.push_back({8000.0f, std::numeric_limits<float>::infinity()});
    odd.power_curve.clear();
    const widgets::EngineCurves o = engine_curves(odd, {});
    EXPECT_EQ(o.torque.size(), 2u) << "points that are not finite are left out";
    EXPECT_EQ(o.bands.size(), 15u) << "the last finite torque point sets the top";
    EXPECT_FALSE(o.peak_power);
    EXPECT_FLOAT_EQ(o.band_top, 350.0f);
}

TEST(Traces, Ticking) {
    std::vector<std::size_t> channels = find_channel_preset();
    const std::vector<ChannelEntry>& catalogue = channel_catalogue();
    auto index_of = [&](std::string_view title) {
        for (std::size_t i = 0; i < catalogue.size(); ++i) {
            if (catalogue[i].title == title) return i;
        }
        ADD_FAILURE() << title;
        return std::size_t{0};
    };
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(catalogue[channels[0]].title, "PEDALS") << "catalogue order";
    tick_channel(channels, index_of("REVS"), true);
    tick_channel(channels, index_of("CORE TEMPERATURE"), true);
    EXPECT_EQ(catalogue[channels.front()].title, "CORE TEMPERATURE");
    EXPECT_EQ(catalogue[channels.back()].title, "REVS");
    EXPECT_TRUE(std::is_sorted(channels.begin(), channels.end()));
    channels.push_back(channels.front());  // a repeat from elsewhere
    tick_channel(channels, channels.front(), false);
    EXPECT_EQ(std::count(channels.begin(), channels.end(), index_of("CORE TEMPERATURE")), 0);
}

TEST(Traces, MeasuredByTheFirstSample) {
    std::vector<TelemetryPoint> s(2);
    s[1].detail.measured = true;
    EXPECT_FALSE(lap_measured(s));
    s[0].detail.measured = true;
    EXPECT_TRUE(lap_measured(s));
    EXPECT_FALSE(lap_measured({}));
}

}  // namespace
}  // namespace korvane

namespace korvane {
namespace {

TEST(OverviewShownNote, SaysWhichLapIsShownWhenLiveIsPicked) {
    const LapData lap = testing::lap_data(4, 98564, true);
    EXPECT_EQ(overview_shown_note(lap, std::nullopt),
              "the lap being driven has no figures until it ends — this is lap 4, the newest finished");
    EXPECT_FALSE(overview_shown_note(lap, 0)) << "the picked lap is the lap shown";
}

}  // namespace
}  // namespace korvane
