// What the STRATEGY screen shows for a reading and the session's laps: the means, which of
// fuel, the clock and the tyres runs out first, the pace rows, the grids and the wear panels.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "screens/strategy/strategy_figures.h"
#include "ui/look.h"
#include "widgets/readouts.h"

namespace korvane {
namespace {

SharedLap lap(std::uint32_t number, std::int32_t ms, float fuel = 2.0f, bool valid = true) {
    auto l = std::make_shared<LapRecord>();
    l->lap_number = number;
    l->lap_time_ms = ms;
    l->fuel_used = fuel;
    l->valid = valid;
    return l;
}

std::vector<SharedLap> timed_laps(std::size_t count, std::int32_t ms = 90'000, float fuel = 2.0f) {
    std::vector<SharedLap> laps;
    for (std::size_t i = 0; i < count; ++i) laps.push_back(lap(static_cast<std::uint32_t>(i + 1), ms, fuel));
    return laps;
}

Reading reading(bool tyre_wear = true, bool brake_wear = false) {
    Reading r;
    r.capabilities.tyre_wear = tyre_wear;
    r.capabilities.brake_wear = brake_wear;
    r.car.tyre_wear = {100.0f, 100.0f, 100.0f, 100.0f};
    r.car.fuel_litres = 30.0f;
    r.session.session_time_left_ms = 0.0f;
    return r;
}

const StrategyLine& line(std::span<const StrategyLine> lines, std::string_view label) {
    for (const StrategyLine& l : lines)
        if (l.label == label) return l;
    ADD_FAILURE() << "no line " << label;
    static const StrategyLine none{};
    return none;
}

TEST(StrategyMeans, FuelOverLapsThatUsedFuelAndTimeOverTimedLaps) {
    // An untimed lap still counts for fuel; a lap that used no fuel still counts for time.
    const std::vector<SharedLap> laps{lap(1, 90'000, 2.0f), lap(2, 0, 3.0f), lap(3, 92'000, 0.0f),
                                      lap(4, -5, -1.0f)};
    const LapMeans m = lap_means(laps);
    EXPECT_EQ(m.timed_laps, 2u);
    ASSERT_TRUE(m.fuel_per_lap);
    EXPECT_FLOAT_EQ(*m.fuel_per_lap, 2.5f);
    ASSERT_TRUE(m.lap_time_ms);
    EXPECT_FLOAT_EQ(*m.lap_time_ms, 91'000.0f);

    const LapMeans none = lap_means({});
    EXPECT_EQ(none.timed_laps, 0u);
    EXPECT_FALSE(none.fuel_per_lap);
    EXPECT_FALSE(none.lap_time_ms);

    // Three laps of a billion ms each overflow a 32-bit sum.
    const std::vector<SharedLap> long_laps = timed_laps(3, 1'000'000'000);
    EXPECT_FLOAT_EQ(*lap_means(long_laps).lap_time_ms, 1e9f);
}

TEST(StrategyMeans, LapsOnTheClockOnlyWhileTheSessionHasATimeLimit) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float time_left;
        std::optional<float> mean;
        std::optional<float> laps;
    } cases[] = {
        {"ten minutes, 100 s laps", 600'000.0f, 100'000.0f, 6.0f},
        {"no mean lap yet", 600'000.0f, std::nullopt, std::nullopt},
        {"open session: 0 left", 0.0f, 100'000.0f, std::nullopt},
        {"open session: negative", -1.0f, 100'000.0f, std::nullopt},
        {"open session: not a number", nan, 100'000.0f, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(laps_on_clock(c.time_left, c.mean), c.laps) << c.what;
    EXPECT_EQ(laps_on_fuel(30.0f, 2.5f), 12.0f);
    EXPECT_FALSE(laps_on_fuel(30.0f, std::nullopt));
    EXPECT_FALSE(laps_on_fuel(30.0f, 0.0f));
}

TEST(WhenToStop, CandidatesAndTheWinner) {
    struct Case {
        const char* what;
        Reading r;
        std::vector<SharedLap> laps;
        std::vector<StopCandidate> candidates;
        std::string_view winner;
    };
    std::vector<Case> cases;
    {
        Reading r = reading();
        r.session.fuel_per_lap = 2.5f;  // the game's own figure comes before the laps' mean
        cases.push_back({"no lap, the game's fuel per lap", r, {}, {{"fuel", 12.0f}}, "fuel"});
    }
    {
        // 22.3 laps on fuel, 18.6 on the clock, 31.0 on the tyres.
        Reading r = reading();
        r.car.fuel_litres = 22.3f * 2.0f;
        r.session.session_time_left_ms = 18.6f * 90'000.0f;
        r.car.tyre_wear = {90.0f, 91.0f, 92.0f, 93.0f};  // 2 per lap over 5 laps: (90 − 15) / 2 = 37.5
        cases.push_back({"clock first", r, timed_laps(5),
                         {{"fuel", 22.3f}, {"the clock", 18.6f}, {"the tyres", 37.5f}}, "the clock"});
    }
    {
        Reading r = reading();
        r.car.tyre_wear = {99.8f, 100.0f, 100.0f, 100.0f};  // 0.04 a lap: too little to say
        cases.push_back({"tyres barely worn", r, timed_laps(5), {{"fuel", 15.0f}}, "fuel"});
    }
    {
        Reading r = reading();
        r.car.tyre_wear = {12.0f, 50.0f, 50.0f, 50.0f};
        r.session.session_time_left_ms = 900'000.0f;
        cases.push_back({"tread under 15: no laps left", r, timed_laps(2),
                         {{"fuel", 15.0f}, {"the clock", 10.0f}, {"the tyres", 0.0f}}, "the tyres"});
    }
    {
        Reading r = reading();
        r.session.session_time_left_ms = 15.0f * 90'000.0f;
        cases.push_back({"fuel and clock equal: fuel", r, timed_laps(1), {{"fuel", 15.0f}, {"the clock", 15.0f}},
                         "fuel"});
    }
    {
        Reading r = reading();
        r.session.session_time_left_ms = -1'000.0f;
        cases.push_back({"no time limit: no clock", r, timed_laps(1), {{"fuel", 15.0f}}, "fuel"});
    }
    {
        Reading r = reading(false);
        r.car.tyre_wear = {50.0f, 50.0f, 50.0f, 50.0f};
        cases.push_back({"wear not published: no tyres", r, timed_laps(4), {{"fuel", 15.0f}}, "fuel"});
    }
    {
        Reading r = reading();
        r.car.tyre_wear = {0.0f, 0.0f, 0.0f, 0.0f};  // nothing measured
        cases.push_back({"tread of 0 is not measured", r, timed_laps(4), {{"fuel", 15.0f}}, "fuel"});
    }
    for (const Case& c : cases) {
        const std::vector<StopCandidate> got = stop_candidates(c.r, c.laps);
        ASSERT_EQ(got.size(), c.candidates.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].name, c.candidates[i].name) << c.what;
            EXPECT_NEAR(got[i].laps, c.candidates[i].laps, 1e-4f) << c.what << " " << got[i].name;
        }
        const std::optional<std::size_t> w = stop_winner(got);
        ASSERT_TRUE(w) << c.what;
        EXPECT_EQ(got[*w].name, c.winner) << c.what;
    }
}

TEST(WhenToStop, TheWinnerInTheTotalOrderOfFloats) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float negative_nan = std::bit_cast<float>(std::bit_cast<std::uint32_t>(nan) | 0x80000000u);
    struct Case {
        const char* what;
        std::vector<StopCandidate> candidates;
        std::optional<std::size_t> winner;
    } cases[] = {
        {"none", {}, std::nullopt},
        {"a NaN loses to any number", {{"fuel", nan}, {"the clock", 40.0f}}, 1},
        {"a negative NaN comes before everything", {{"fuel", 3.0f}, {"the clock", negative_nan}}, 1},
        {"the earlier of equals", {{"fuel", 5.0f}, {"the clock", 5.0f}, {"the tyres", 5.0f}}, 0},
        {"minus zero before zero", {{"fuel", 0.0f}, {"the clock", -0.0f}}, 1},
        {"negative laps win", {{"fuel", 2.0f}, {"the clock", -3.0f}, {"the tyres", 0.0f}}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(stop_winner(c.candidates), c.winner) << c.what;
}

TEST(WhenToStop, TheOtherLinesAndTheTyreLine) {
    {
        const WhenToStop w = when_to_stop(reading(), {});
        EXPECT_FALSE(w.winner) << "no lap and no game figure: only the note";
    }
    {
        Reading r = reading();
        r.session.fuel_per_lap = 2.5f;
        const WhenToStop w = when_to_stop(r, {});
        ASSERT_TRUE(w.winner);
        EXPECT_EQ(w.winner->name, "fuel");
        EXPECT_TRUE(w.others.empty());
        EXPECT_EQ(w.tyre_line, k_tyres_need_laps);
        EXPECT_EQ(when_to_stop(reading(false), timed_laps(1)).tyre_line, k_tyres_not_published);
    }
    {
        Reading r = reading();
        r.car.fuel_litres = 22.3f * 2.0f;
        r.session.session_time_left_ms = 18.6f * 90'000.0f;
        r.car.tyre_wear = {90.0f, 91.0f, 92.0f, 93.0f};
        const WhenToStop w = when_to_stop(r, timed_laps(5));
        ASSERT_TRUE(w.winner);
        EXPECT_EQ(w.winner->name, "the clock");
        EXPECT_EQ(w.others, (std::vector<std::string>{"fuel: 22.3 laps", "the tyres: 37.5 laps"}));
        EXPECT_FALSE(w.tyre_line);
    }
}

TEST(StrategyPace, TwelveNewestAgainstTheBestOfAll) {
    EXPECT_FALSE(pace_rows(timed_laps(1)));
    EXPECT_FALSE(pace_rows(std::vector<SharedLap>{lap(1, 90'000), lap(2, 0)})) << "an untimed lap is not a pace row";

    // 20 timed laps, the fastest (lap 3, invalid) long out of the list; one untimed lap between.
    std::vector<SharedLap> laps;
    for (std::uint32_t n = 1; n <= 20; ++n) laps.push_back(lap(n, 91'000 + static_cast<std::int32_t>(n) * 10));
    laps[2] = lap(3, 89'000, 2.0f, false);
    laps.insert(laps.begin() + 15, lap(99, 0));
    const auto rows = pace_rows(laps);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 12u);
    EXPECT_EQ(rows->front().lap->lap_number, 20u);
    EXPECT_EQ(rows->back().lap->lap_number, 9u);
    EXPECT_FLOAT_EQ(rows->front().gap_s, 2.2f);  // 91,200 − 89,000
    EXPECT_NEAR(rows->front().fraction, 1.0f - 2.2f / 3.0f, 1e-6f);

    struct Case {
        std::int32_t ms;
        bool valid;
        float gap;
        float fraction;
        ui::Rgba8 colour;
    } cases[] = {
        {89'000, false, 0.0f, 1.0f, ui::builtin_warning},   // the invalid best sets the best
        {89'640, true, 0.64f, 1.0f - 0.64f / 3.0f, ui::builtin_accent},
        {91'850, true, 2.85f, 0.05f, ui::builtin_accent},   // the shortest bar
        {99'000, true, 10.0f, 0.05f, ui::builtin_accent},
    };
    for (const Case& c : cases) {
        const std::vector<SharedLap> laps{lap(1, 89'000, 2.0f, false), lap(2, c.ms, 2.0f, c.valid)};
        const auto two = pace_rows(laps);
        ASSERT_TRUE(two);
        const PaceRow& row = two->front();
        EXPECT_NEAR(row.gap_s, c.gap, 1e-5f) << c.ms;
        EXPECT_NEAR(row.fraction, c.fraction, 1e-5f) << c.ms;
        EXPECT_EQ(widgets::pace_bar_colour(row.lap->valid, row.gap_s), c.colour) << c.ms;
    }
    const std::vector<SharedLap> two_valid{lap(1, 89'000), lap(2, 90'000)};
    const auto best_valid = pace_rows(two_valid);
    EXPECT_EQ(widgets::pace_bar_colour(true, best_valid->back().gap_s), ui::builtin_good);
    EXPECT_EQ(widgets::pace_bar_text(102'118, 0.64f), "1:42.118  +0.64");
}

TEST(StrategyGrids, FuelAndStintWithoutAnyLap) {
    Reading r = reading();
    r.session.session_time_left_ms = 1'800'000.0f;
    r.session.completed_laps = 0;
    const LapMeans m = lap_means({});
    const auto fuel = fuel_lines(r, m);
    EXPECT_EQ(line(fuel, "IN THE TANK").value.text, "30.0 L");
    EXPECT_EQ(line(fuel, "PER LAP").value.text, k_not_enough_laps);
    EXPECT_EQ(line(fuel, "PER LAP").value.tone, Tone::Weak);
    EXPECT_EQ(line(fuel, "LAPS LEFT").value.text, "—");
    EXPECT_EQ(line(fuel, "LAPS DONE").value.text, "0");
    const auto stint = stint_lines(r, m);
    EXPECT_EQ(line(stint, "ON FUEL").value.text, k_not_enough_laps);
    EXPECT_EQ(line(stint, "ON THE CLOCK").value.text, k_not_enough_laps);
    EXPECT_EQ(line(stint, "SESSION LEFT").value.text, "30:00.000");
    EXPECT_EQ(line(stint, "AVERAGE LAP").value.text, "-");
}

TEST(StrategyGrids, OneTimedLapFillsTheAverages) {
    Reading r = reading();
    r.session.session_time_left_ms = 180'000.0f;
    r.session.completed_laps = 1;
    const std::vector<SharedLap> one{lap(1, 65'250, 2.4f)};
    const LapMeans m = lap_means(one);
    const auto fuel = fuel_lines(r, m);
    EXPECT_EQ(line(fuel, "PER LAP").value.text, "2.40 L");
    EXPECT_EQ(line(fuel, "LAPS LEFT").value.text, "12.5");
    EXPECT_NEAR(line(fuel, "LAPS LEFT").laps.value_or(0.0f), 12.5f, 1e-4f);
    const auto stint = stint_lines(r, m);
    EXPECT_EQ(line(stint, "ON FUEL").value.text, "12.5 laps");
    EXPECT_TRUE(line(stint, "ON FUEL").stat);
    EXPECT_NEAR(*line(stint, "ON THE CLOCK").laps, 180'000.0f / 65'250.0f, 1e-5f);
    EXPECT_EQ(line(stint, "AVERAGE LAP").value.text, "1:05.250");
    EXPECT_EQ(widgets::laps_colour(*line(stint, "ON THE CLOCK").laps), ui::builtin_warning);
}

TEST(StrategyGrids, TimeTextsAndTheRowsOfTheStint) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float left;
        const char* session_left;
        const char* on_the_clock;
    } cases[] = {
        {65'250.0f, "1:05.250", "0.7 laps"},
        {3'725'004.0f, "62:05.004", "41.3 laps"},  // 41.38, cut down
        {0.0f, "-", "-"},  // an open session
        {-20.0f, "-", "-"},
        {nan, "-", "-"},
        {1e12f, "35791:23.647", "11111111.0 laps"},  // held at the 32-bit end
    };
    for (const Case& c : cases) {
        Reading r = reading();
        r.session.session_time_left_ms = c.left;
        const auto stint = stint_lines(r, lap_means(timed_laps(2)));
        EXPECT_EQ(line(stint, "SESSION LEFT").value.text, c.session_left) << c.left;
        EXPECT_EQ(line(stint, "ON THE CLOCK").value.text, c.on_the_clock) << c.left;
    }

    Reading r = reading();
    r.session.position = 3;
    r.session.compound = "Soft";
    auto stint = stint_lines(r, lap_means({}));
    EXPECT_EQ(line(stint, "POSITION").value.text, "P3");
    EXPECT_EQ(line(stint, "COMPOUND").value.text, "Soft");
    r.session.position = 0;
    r.session.compound = "So\xff";
    stint = stint_lines(r, lap_means({}));
    EXPECT_EQ(line(stint, "POSITION").value.text, "—") << "no position from the game";
    EXPECT_EQ(line(stint, "COMPOUND").value.text, "") << "not UTF-8";
}

TEST(StrategyGrids, EnvironmentByWhatTheGameMeasures) {
    Reading r = reading();
    r.car.air_temp_c = 24.25f;
    r.car.road_temp_c = 31.0f;
    r.session.surface_grip = 0.985f;
    r.session.wind_speed_kmh = 12.0f;
    auto env = environment_lines(r);
    EXPECT_EQ(line(env, "AIR").value.text, "24.2 °C");
    EXPECT_EQ(line(env, "ROAD").value.text, "31.0 °C");
    EXPECT_EQ(line(env, "GRIP").value.text, k_not_measured);
    EXPECT_EQ(line(env, "WIND").value.tone, Tone::Weak);
    r.capabilities.track_grip = r.capabilities.wind = true;
    env = environment_lines(r);
    EXPECT_EQ(line(env, "GRIP").value.text, "98.5 %");
    EXPECT_EQ(line(env, "GRIP").value.tone, Tone::Good);
    EXPECT_EQ(line(env, "WIND").value.text, "12.0 km/h");
}

TEST(StrategyWear, TitlesAndBodiesForWhatTheGameMeasures) {
    struct Case {
        const char* what;
        bool tyres;
        bool brakes;
        const char* top;
        const char* bottom;
        const char* top_first;  // first meter's text, or none for the note
        bool bottom_meters;
    } cases[] = {
        {"tyre wear only", true, false, "TYRE LIFE", "WHAT THIS GAME DOES NOT MEASURE", "90 %", false},
        {"brake wear only", false, true, "BRAKE LIFE", "WHAT THIS GAME DOES NOT MEASURE", "5.0 mm", false},
        {"both", true, true, "BRAKE LIFE", "TYRE LIFE", "5.0 mm", true},
        {"neither", false, false, "WEAR", "WHAT THIS GAME DOES NOT MEASURE", nullptr, false},
    };
    for (const Case& c : cases) {
        Reading r = reading(c.tyres, c.brakes);
        r.car.tyre_wear = {90.0f, 84.0f, 93.0f, 50.0f};
        r.car.brake_pad_mm = {5.0f, 10.0f, 29.0f, 40.0f};
        EXPECT_EQ(top_wear_title(r.capabilities), c.top) << c.what;
        EXPECT_EQ(bottom_wear_title(r.capabilities), c.bottom) << c.what;
        const auto top = top_wear_meters(r);
        ASSERT_EQ(top.has_value(), c.top_first != nullptr) << c.what;
        if (top) {
            EXPECT_EQ((*top)[0].text, c.top_first) << c.what;
        }
        EXPECT_EQ(bottom_wear_meters(r).has_value(), c.bottom_meters) << c.what;
    }
}

TEST(StrategyWear, FractionsAndColours) {
    Reading r = reading(false, true);
    r.car.brake_pad_mm = {5.0f, 10.0f, 29.0f, 40.0f};
    const WearMeters pads = *top_wear_meters(r);
    const std::array<float, 4> pad_fractions{5.0f / 29.0f, 10.0f / 29.0f, 1.0f, 1.0f};
    const std::array<Tone, 4> pad_tones{Tone::Alarm, Tone::Warning, Tone::Good, Tone::Good};
    for (std::size_t w = 0; w < 4; ++w) {
        EXPECT_FLOAT_EQ(pads[w].fraction, pad_fractions[w]) << w;
        EXPECT_EQ(pads[w].tone, pad_tones[w]) << w;
    }
    EXPECT_EQ(pads[0].label, "FL");
    EXPECT_EQ(pads[3].label, "RR");
    EXPECT_EQ(pads[1].text, "10.0 mm");

    // The same tread judged by its fraction at the top right, by its own value at the bottom.
    r.capabilities.tyre_wear = true;
    r.capabilities.brake_wear = false;
    r.car.tyre_wear = {90.0f, 84.0f, 24.0f, 120.0f};
    const WearMeters top = *top_wear_meters(r);
    EXPECT_EQ(top[0].tone, Tone::Good);
    EXPECT_EQ(top[1].tone, Tone::Good);
    EXPECT_EQ(top[2].tone, Tone::Alarm);
    EXPECT_FLOAT_EQ(top[3].fraction, 1.0f);
    EXPECT_EQ(top[3].text, "120 %");
    r.capabilities.brake_wear = true;
    r.car.tyre_wear = {90.0f, 84.0f, 93.0f, 92.9f};
    const WearMeters bottom = *bottom_wear_meters(r);
    EXPECT_EQ(bottom[0].tone, Tone::Warning);
    EXPECT_EQ(bottom[1].tone, Tone::Alarm);
    EXPECT_EQ(bottom[2].tone, Tone::Good);
    EXPECT_EQ(bottom[3].tone, Tone::Warning);
    EXPECT_FLOAT_EQ(bottom[0].fraction, 0.9f);
}

}  // namespace
}  // namespace korvane
