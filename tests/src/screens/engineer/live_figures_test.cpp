// LIVE FEED's figures: the stint's sums and times, the driving style, the tyres and the
// brake meters' fill and colours.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "kvl/colour_words.h"
#include "screens/engineer/live_figures.h"
#include "screens/engineer/post_stint_figures.h"
#include "src/screens/engineer/engineer_laps.h"

namespace korvane {
namespace {

using testing::edited_lap;
using testing::lap_of;

std::vector<std::string> texts(const std::array<CountLine, 4>& lines) {
    std::vector<std::string> out;
    for (const CountLine& l : lines) out.push_back(l.text);
    return out;
}

TEST(StintSoFar, TimesOverTheTimedLaps) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> times;
        std::vector<std::string> shown;  // LAPS, BEST, AVERAGE, SPREAD
    };
    const Case cases[] = {
        {"no timed lap", {0, 0, -1}, {"3", "—", "—", "+0.000 s"}},
        {"one timed lap", {83456}, {"1", "1:23.456", "1:23.456", "+0.000 s"}},
        {"the average is truncated", {60001, 60002}, {"2", "1:00.001", "1:00.001", "+0.001 s"}},
        {"untimed laps count only as laps", {60001, 0, 60002}, {"3", "1:00.001", "1:00.001", "+0.001 s"}},
        {"under a minute", {59999}, {"1", "0:59.999", "0:59.999", "+0.000 s"}},
        {"ten minutes", {605000}, {"1", "10:05.000", "10:05.000", "+0.000 s"}},
        {"no 32-bit overflow", {2147483000, 2147483600}, {"2", "35791:23.000", "35791:23.300", "+0.600 s"}},
    };
    for (const Case& c : cases) {
        std::vector<SharedLap> laps;
        for (std::int32_t t : c.times) laps.push_back(lap_of(static_cast<std::uint32_t>(laps.size() + 1), t));
        EXPECT_EQ(texts(stint_times_lines(stint_figures(laps))), c.shown) << c.name;
    }
}

TEST(StintSoFar, AnInvalidTimedLapCountsLikeAValidOne) {
    const std::vector<SharedLap> laps{lap_of(1, 90000, false), lap_of(2, 92000)};
    const StintFigures s = stint_figures(laps);
    EXPECT_EQ(s.best_ms, 90000);
    EXPECT_EQ(s.average_ms, 91000);
    EXPECT_EQ(s.spread_ms, 2000);
}

TEST(StintSoFar, SumsOverEveryLapAndTheLastLapsPeaks) {
    auto lap = [](std::uint32_t n, float top, std::int32_t lockups) {
        return edited_lap(n, 0, [&](LapRecord& l) {
            l.max_speed = top;
            l.fuel_used = 2.5f;
            l.lockup_count = lockups;
            l.oversteer_count = 1;
            l.understeer_count = 2;
            l.scrubbing_incidents = 3;
            l.peak_lat_g = 1.234f;
            l.peak_brake_g = 1.5f;
        });
    };
    // The faster first lap does not set TOP SPEED: the last lap does.
    const std::vector<SharedLap> laps{lap(1, 260.0f, 1), lap(2, 240.4f, 2)};
    const StintFigures s = stint_figures(laps);
    EXPECT_EQ(texts(stint_counts_lines(s)), (std::vector<std::string>{"3", "2", "4", "6"}));
    EXPECT_EQ(texts(stint_fuel_lines(s)), (std::vector<std::string>{"5.00 L", "240.4 km/h", "1.23 g", "1.50 g"}));
    EXPECT_EQ(stint_times_lines(s)[1].text, "—");

    const std::int32_t most = std::numeric_limits<std::int32_t>::max();
    const std::vector<SharedLap> many{lap(1, 0, most), lap(2, 0, most)};
    EXPECT_EQ(stint_counts_lines(stint_figures(many))[0].text, "2147483647") << "a sum saturates, never wraps";
}

TEST(DrivingStyle, MetersFromTheLastLapAndItsCounts) {
    const SharedLap lap = edited_lap(4, 90000, [](LapRecord& l) {
        l.throttle_smoothness = 130.0f;  // past the scale: the text says so, the bar is full
        l.grip_usage_percent = -5.0f;
        l.trail_braking_score = 61.6f;
        l.lockup_count = 2;
        l.oversteer_count = 7;
        l.scrubbing_incidents = 1;
    });
    const DrivingStyle s = driving_style(*lap);
    EXPECT_EQ(s.meters[0].label, "Smoothness");
    EXPECT_EQ(s.meters[0].text, "130 %");
    EXPECT_GT(s.meters[0].fraction, 1.0f);
    EXPECT_EQ(s.meters[1].label, "Grip usage");  // the score's one name
    EXPECT_EQ(s.meters[1].text, "-5 %");
    EXPECT_EQ(s.meters[2].text, "62 %");
    EXPECT_EQ(s.counts[0].text, "2");
    EXPECT_EQ(s.counts[1].label, "WHEELSPIN");
    EXPECT_EQ(s.counts[1].text, "7");
    EXPECT_EQ(s.counts[2].label, "OVER-ROTATIONS");  // a count, named apart from the FFB angle
}

Reading reading_with(bool edges, bool wear, bool brake_wear) {
    Reading r;
    r.capabilities.tyre_edge_temps = edges;
    r.capabilities.tyre_wear = wear;
    r.capabilities.brake_wear = brake_wear;
    r.car.tyre_core_temp_c = {80.4f, 81, 82, 83};
    r.car.tyre_temp_inner_c = {90, 91, 92, 93};
    r.car.tyre_temp_outer_c = {70, 71, 72, 73};
    r.car.tyre_pressure_psi = {27.46f, 27.5f, 27, 27};
    r.car.tyre_wear = {98.6f, 98, 97, 96};
    r.car.brake_temp_c = {400, 400, 300, 300};
    r.car.brake_pad_mm = {28.74f, 28, 27, 27};
    return r;
}

TEST(TyresNow, DashesForWhatTheGameDoesNotPublish) {
    auto fl = tyres_now_rows(reading_with(true, true, false))[0];
    EXPECT_EQ(fl[0].text, "80 °C");
    EXPECT_EQ(fl[1].text, "90 / 70");
    EXPECT_EQ(fl[2].text, "27.5 psi");
    EXPECT_EQ(fl[3].text, "99 %");
    for (const NowCell& c : fl) EXPECT_FALSE(c.band) << "no colour bands on this panel";
    fl = tyres_now_rows(reading_with(false, false, false))[0];
    EXPECT_TRUE(fl[1].missing);
    EXPECT_TRUE(fl[3].missing);
    EXPECT_FALSE(fl[0].missing);
}

// The engineer's tyre and brake texts follow the configured units, as its findings do.
TEST(TyresNow, InTheConfiguredUnits) {
    const struct {
        TempUnit temp;
        PressureUnit pressure;
        const char* core;
        const char* tread;
        const char* hot;
        const char* brake;
    } cases[] = {
        {TempUnit::Celsius, PressureUnit::Psi, "80 °C", "90 / 70", "27.5 psi", "400 °C"},
        {TempUnit::Fahrenheit, PressureUnit::Bar, "177 °F", "194 / 158", "1.89 bar", "752 °F"},
        {TempUnit::Celsius, PressureUnit::Kpa, "80 °C", "90 / 70", "189.3 kPa", "400 °C"},
    };
    CornerLimits limits;
    limits.brake_reference = {650, 650, 500, 500};
    for (const auto& c : cases) {
        const auto fl = tyres_now_rows(reading_with(true, true, false), c.temp, c.pressure)[0];
        EXPECT_EQ(fl[0].text, c.core);
        EXPECT_EQ(fl[1].text, c.tread);
        EXPECT_EQ(fl[2].text, c.hot);
        EXPECT_EQ(brakes_now_meters(reading_with(true, true, false), limits, c.temp)[0].text, c.brake);
    }
    LapRecord first;
    LapRecord last;
    first.avg_tyre_temp = {80, 80, 80, 80};
    last.avg_tyre_temp = {90, 80, 80, 80};
    first.avg_wheels_pressure = last.avg_wheels_pressure = {27.5f, 27.5f, 27.5f, 27.5f};
    const auto rows = stint_change_rows(first, last, TempUnit::Fahrenheit, PressureUnit::Bar);
    EXPECT_EQ(rows[0].first, "176.0 °F");
    EXPECT_EQ(rows[0].last, "194.0 °F");
    EXPECT_EQ(rows[0].change.text, "+18.0");  // a change has no offset
    EXPECT_EQ(rows[4].first, "1.90 bar");
}

TEST(BrakesNow, FillColourAndTextAgainstTheLimit) {
    const kvl::LookColours look;
    auto colour = [&](const Band& b) { return kvl::band_colour(b.value, b.window, b.tolerance, look, kvl::Breath{}); };
    const kvl::Colour good = kvl::colour_word(kvl::ColourWord::Good, look);
    const kvl::Colour warning = kvl::colour_word(kvl::ColourWord::Warning, look);
    const kvl::Colour alarm = kvl::colour_word(kvl::ColourWord::Alarm, look);
    const kvl::Colour muted = kvl::band_colour(0.0f, {1, 2, false}, 0.0f, look, kvl::Breath{});
    struct Case {
        float t;
        float fraction;
        kvl::Colour colour;
    };
    const Case cases[] = {
        {1000, 1.0f, alarm}, {900, 0.9375f, warning}, {800, 800.0f / 960.0f, good}, {336, 0.35f, good},
        {200, 200.0f / 960.0f, warning}, {150, 150.0f / 960.0f, alarm}, {0, 0.0f, muted},
    };
    CornerLimits limits;
    limits.brake_reference = {800, 800, 800, 800};
    for (const Case& c : cases) {
        Reading r = reading_with(false, false, false);
        r.car.brake_temp_c.fill(c.t);
        const BrakeMeter m = brakes_now_meters(r, limits)[0];
        EXPECT_NEAR(m.fraction, c.fraction, 1e-6f) << c.t;
        EXPECT_EQ(colour(m.band), c.colour) << c.t;
    }
    Reading r = reading_with(false, false, true);
    limits.brake_reference = {650, 650, 500, 500};
    const auto meters = brakes_now_meters(r, limits);
    EXPECT_EQ(meters[0].text, "400 °C · 28.7 mm");
    EXPECT_NEAR(meters[2].fraction, 300.0f / 600.0f, 1e-6f) << "the rear axle's own limit";
    r.capabilities.brake_wear = false;
    EXPECT_EQ(brakes_now_meters(r, limits)[0].text, "400 °C");
}

}  // namespace
}  // namespace korvane
