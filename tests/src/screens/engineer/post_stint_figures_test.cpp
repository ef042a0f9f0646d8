// POST-STINT's figures from hand-made laps, corners and comparisons: the lap table, the
// reference lap and the corner wording, the heat findings, the lap that ended and the stint's
// change.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/engineer/post_stint_figures.h"
#include "src/screens/engineer/engineer_laps.h"

namespace korvane {
namespace {

using testing::edited_lap;
using testing::lap_of;

// LAP BY LAP ------------------------------------------------------------------------------

TEST(LapByLap, TimeAndToBestAgainstTheBestValidLap) {
    struct Case {
        const char* name;
        std::vector<SharedLap> laps;
        std::vector<std::string> time;
        std::vector<Tone> time_tone;
        std::vector<std::string> to_best;
        std::vector<Tone> to_best_tone;
    };
    const Case cases[] = {
        {"one valid lap", {lap_of(1, 83456)}, {"1:23.456"}, {Tone::Good}, {"+0.000"}, {Tone::Good}},
        {"a lap without a time",
         {lap_of(1, 61005), lap_of(2, 0)},
         {"1:01.005", "—"},
         {Tone::Good, Tone::Weak},
         {"+0.000", "—"},
         {Tone::Good, Tone::Weak}},
        {"two equal best laps",
         {lap_of(1, 90000), lap_of(2, 90412), lap_of(3, 90000)},
         {"1:30.000", "1:30.412", "1:30.000"},
         {Tone::Good, Tone::Text, Tone::Good},
         {"+0.000", "+0.412", "+0.000"},
         {Tone::Good, Tone::Warning, Tone::Good}},
        {"an invalid lap faster than the best",
         {lap_of(1, 90000), lap_of(2, 89950, false)},
         {"1:30.000", "1:29.950"},
         {Tone::Good, Tone::Text},
         {"+0.000", "-0.050"},
         {Tone::Good, Tone::Good}},
        {"no valid lap",
         {lap_of(1, 90000, false)},
         {"1:30.000"},
         {Tone::Text},
         {"—"},
         {Tone::Weak}},
    };
    for (const Case& c : cases) {
        const auto rows = lap_table_rows(c.laps);
        ASSERT_EQ(rows.size(), c.laps.size()) << c.name;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i][1].text, c.time[i]) << c.name << " lap " << i;
            EXPECT_EQ(rows[i][1].tone, c.time_tone[i]) << c.name << " lap " << i;
            EXPECT_EQ(rows[i][2].text, c.to_best[i]) << c.name << " lap " << i;
            EXPECT_EQ(rows[i][2].tone, c.to_best_tone[i]) << c.name << " lap " << i;
        }
    }
}

TEST(LapByLap, TheOtherColumns) {
    const SharedLap lap = edited_lap(7, 90000, [](LapRecord& l) {
        l.sectors = {30123, -1, 0};
        l.max_speed = 251.6f;
        l.fuel_used = 2.467f;
        l.lockup_count = 3;
    });
    const auto row = lap_table_rows(std::vector<SharedLap>{lap})[0];
    EXPECT_EQ(row[0].text, "7");
    EXPECT_EQ(row[0].tone, Tone::Accent);
    EXPECT_EQ(row[3].text, "30.123");
    EXPECT_TRUE(row[4].missing()) << "a sector of -1";
    EXPECT_TRUE(row[5].missing());
    EXPECT_EQ(row[6].text, "252");
    EXPECT_EQ(row[7].text, "2.47 L");
    EXPECT_EQ(row[8].text, "3");
}

// WHERE TO FIND THE TIME ------------------------------------------------------------------

TEST(ReferenceLap, TheFastestOtherValidTimedLapWithSamples) {
    struct Case {
        const char* name;
        std::vector<SharedLap> laps;
        int expected;  // index into laps, -1 for none
    };
    const Case cases[] = {
        {"no lap", {}, -1},
        {"the last lap never counts", {lap_of(1, 95000), lap_of(2, 90000)}, 0},
        {"only invalid laps besides the last", {lap_of(1, 90000, false), lap_of(2, 91000, false), lap_of(3, 92000)}, -1},
        {"the earliest of equal times", {lap_of(1, 91000), lap_of(2, 90000), lap_of(3, 90000), lap_of(4, 99000)}, 1},
        {"no time or no samples", {lap_of(1, 0), lap_of(2, 80000, true, 0), lap_of(3, 91000), lap_of(4, 99000)}, 2},
        {"a lap of the last one's number", {lap_of(5, 80000), lap_of(1, 91000), lap_of(5, 99000, false)}, 1},
    };
    for (const Case& c : cases) {
        const LapRecord* ref = reference_lap(c.laps);
        const LapRecord* expected = c.expected < 0 ? nullptr : c.laps[static_cast<std::size_t>(c.expected)].get();
        EXPECT_EQ(ref, expected) << c.name;
    }
}

CornerMeasure corner(std::uint64_t number, float apex_kmh, float entry_kmh, float exit_kmh) {
    CornerMeasure c;
    c.number = number;
    c.start = 0.40f;
    c.apex = 0.45f;
    c.end = 0.50f;
    c.min_speed = apex_kmh;
    c.entry_speed = entry_kmh;
    c.exit_speed = exit_kmh;
    return c;
}

CornerComparison compared(CornerMeasure ours, CornerMeasure ref, std::int32_t lost_ms) {
    return {std::move(ours), std::move(ref), lost_ms};
}

TEST(CornerWording, HeadlineAndDetails) {
    auto braked = [](CornerMeasure c, float at) {
        c.brake_point = at;
        return c;
    };
    auto power = [](CornerMeasure c, std::int32_t ms) {
        c.throttle_after_apex_ms = ms;
        return c;
    };
    const CornerMeasure ref = corner(3, 100, 200, 150);
    struct Case {
        const char* name;
        CornerComparison c;
        float track_length_m;
        std::string headline;
        std::vector<std::string> details;
    };
    const Case cases[] = {
        {"braked 5 m earlier, same apex speed",
         compared(braked(corner(3, 100, 200, 150), 0.25f), braked(ref, 0.2578125f), 200), 640.0f,
         "Brake later — the same corner speed is arriving from further back", {"on the brakes 5 m earlier"}},
        {"braked earlier and over-slowed",
         compared(braked(corner(3, 97, 200, 150), 0.25f), braked(ref, 0.2578125f), 200), 640.0f,
         "Brake later — you are stopping the car before the corner needs it",
         {"3 km/h slower at the apex", "on the brakes 5 m earlier"}},
        {"braked later, on the power later, slower out",
         compared(power(braked(corner(3, 100, 200, 147), 0.508f), 1100), power(braked(ref, 0.5f), 1000), 200),
         1000.0f, "Get back on the power earlier — the exit is paying for the wait",
         {"3 km/h slower on the way out", "on the brakes 8 m later", "back on the power 0.10 s later"}},
        {"on the power later, the exit unharmed", compared(power(corner(3, 100, 200, 150), 1080), power(ref, 1000), 200),
         1000.0f, "Get back on the power earlier", {"back on the power 0.08 s later"}},
        {"no track length: no braking line",
         compared(braked(corner(3, 97, 200, 150), 0.25f), braked(ref, 0.3f), 200), 0.0f,
         "Carry more speed to the apex — the car is being over-slowed", {"3 km/h slower at the apex"}},
        {"slower out by exactly 2.5", compared(corner(3, 100, 200, 147.5f), ref, 200), 1000.0f,
         "Open the wheel earlier and let it run out", {"2 km/h slower on the way out"}},
        {"slower in", compared(corner(3, 101.2f, 196, 153), ref, 200), 1000.0f,
         "Arrive faster — the corner itself is not where this is lost",
         {"4 km/h slower on the way in", "3 km/h faster on the way out"}},
        {"nothing past its threshold",
         compared(power(braked(corner(3, 97.6f, 202.4f, 150), 0.5f), 1079), power(braked(ref, 0.5049f), 1000), 200),
         1000.0f, "Nothing measured here differs — the time is going somewhere this cannot see", {}},
    };
    for (const Case& c : cases) {
        const std::optional<TimeFinding> f = corner_wording(c.c, {}, c.track_length_m);
        ASSERT_TRUE(f) << c.name;
        EXPECT_EQ(f->label, "T3") << c.name;
        EXPECT_EQ(f->headline, c.headline) << c.name;
        EXPECT_EQ(f->details, c.details) << c.name;
        EXPECT_EQ(f->time_lost_ms, 200) << c.name;
    }
    EXPECT_FALSE(corner_wording({ref, std::nullopt, 900}, {}, 1000.0f)) << "no reference corner";
}

TEST(CornerWording, TheLabelTakesTheRangeThatHoldsTheApex) {
    const std::vector<TrackRange> ranges{{"Parabolica", 0.95f, 0.05f}, {"Lesmo", 0.40f, 0.48f}};
    struct Case {
        float apex;
        const char* label;
    };
    for (const Case& c : {Case{0.02f, "T7 · Parabolica"}, Case{0.97f, "T7 · Parabolica"}, Case{0.45f, "T7 · Lesmo"},
                          Case{0.60f, "T7"}}) {
        CornerMeasure ours = corner(7, 100, 200, 150);
        ours.apex = c.apex;
        const auto f = corner_wording(compared(ours, corner(7, 100, 200, 150), 100), ranges, 1000.0f);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->label, c.label) << c.apex;
    }
}

TEST(TimeFindings, MoreThanATwentiethCostliestFirstFourKept) {
    const CornerMeasure ref = corner(1, 100, 200, 150);
    auto lost = [&](std::uint64_t n, std::int32_t ms) { return compared(corner(n, 90, 200, 150), ref, ms); };
    std::vector<CornerComparison> corners{lost(1, 50), lost(2, 51), lost(3, 120), lost(4, 300),
                                          lost(5, 120), lost(6, 80), lost(7, 90)};
    corners.push_back({corner(8, 90, 200, 150), std::nullopt, 5000});  // no partner: skipped
    const std::vector<TimeFinding> f = time_findings(corners, {}, 1000.0f);
    std::vector<std::string> labels;
    for (const TimeFinding& t : f) labels.push_back(t.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"T4", "T3", "T5", "T7"}));

    const std::vector<CornerComparison> edge{lost(1, 50), lost(2, 51)};
    const std::vector<TimeFinding> g = time_findings(edge, {}, 1000.0f);
    ASSERT_EQ(g.size(), 1u) << "exactly 50 ms is not listed, 51 is";
    EXPECT_EQ(g[0].label, "T2");
}

TEST(WhereToFindTheTime, WhatThePanelCanAnswer) {
    EXPECT_EQ(where_to_find_the_time({}, {}, {}).state, TimeToFind::State::NoLap);
    const std::vector<SharedLap> no_samples{lap_of(1, 90000), lap_of(2, 91000, true, 0)};
    EXPECT_EQ(where_to_find_the_time(no_samples, {}, {}).state, TimeToFind::State::NoLap);
    const std::vector<SharedLap> invalid_others{lap_of(1, 90000, false), lap_of(2, 91000)};
    EXPECT_EQ(where_to_find_the_time(invalid_others, {}, {}).state, TimeToFind::State::NoReference);
    const std::vector<SharedLap> two{lap_of(3, 83456), lap_of(4, 91000)};
    const TimeToFind t = where_to_find_the_time(two, {}, {});
    EXPECT_EQ(t.state, TimeToFind::State::Compared);
    EXPECT_EQ(t.header, "against lap 3 · 1:23.456");
    EXPECT_TRUE(t.findings.empty());
    // 7.5 s slower is not "driven the same way".
    EXPECT_EQ(t.nothing_found,
              "nothing on this lap cost a twentieth against lap 3 — the 7.54 s went in small pieces all round the lap");
}

// A lap 2.19 s quicker was said to be "driven the same way": it says where it gained.
TEST(WhereToFindTheTime, AQuickerLapSaysWhereItGained) {
    const CornerMeasure ref = corner(1, 100, 200, 150);
    auto at = [&](std::uint64_t n, std::int32_t ms) { return compared(corner(n, 90, 200, 150), ref, ms); };
    LapRecord lap1;
    lap1.lap_number = 1;
    lap1.lap_time_ms = 92190;
    const struct {
        const char* name;
        std::vector<CornerComparison> corners;
        std::int32_t last_ms;
        const char* text;
    } cases[] = {
        {"three that gained most, most first",
         {at(1, -100), at(3, -420), at(7, -300), at(8, -30), at(9, -120), at(10, 40)},
         90000,
         "2.19 s quicker than lap 1 — it gained most in T3 (0.42 s), T7 (0.30 s) and T9 (0.12 s)"},
        {"one corner", {at(4, -51), at(5, -50)}, 90000, "2.19 s quicker than lap 1 — it gained most in T4 (0.05 s)"},
        {"none over a twentieth",
         {at(2, -50), at(3, -20)},
         90000,
         "2.19 s quicker than lap 1, in pieces too small to name — no corner gained a twentieth"},
        {"the same time", {at(2, -30)}, 92170, "nothing on this lap cost a twentieth against lap 1 — it was driven the same way"},
        {"an untimed lap", {}, 0, "nothing on this lap cost a twentieth against lap 1 — it was driven the same way"},
    };
    for (const auto& c : cases) EXPECT_EQ(nothing_lost_text(c.corners, {}, c.last_ms, lap1), c.text) << c.name;
}

// WHERE IT GOT WORST ----------------------------------------------------------------------

// `count` measured samples evenly round the lap, front-left brake and tread from `value`.
template <class Value>
std::vector<TelemetryPoint> heat_samples(std::size_t count, Value value) {
    std::vector<TelemetryPoint> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        TelemetryPoint& p = out[i];
        p.distance = static_cast<float>(i) / static_cast<float>(count);
        p.detail.measured = true;
        const float v = value(p.distance);
        p.detail.brake_temp_c = {v, 0, 0, 0};
        p.detail.tyre_temp_middle_c = {v, 0, 0, 0};
    }
    return out;
}

// Corners of 0.04 of the lap, one starting at every tenth from 0.1.
std::vector<CornerMeasure> corners_every_tenth(std::size_t count) {
    std::vector<CornerMeasure> out;
    for (std::size_t i = 0; i < count; ++i) {
        CornerMeasure c;
        c.number = i + 1;
        c.start = 0.1f * static_cast<float>(i + 1) - 0.001f;
        c.end = c.start + 0.04f;
        c.apex = c.start + 0.02f;
        out.push_back(c);
    }
    return out;
}

// Hot (900) inside the listed corners' spans, else 500.
auto hot_in(const std::vector<CornerMeasure>& corners, std::vector<std::size_t> hot) {
    return [corners, hot](float d) {
        for (std::size_t i : hot) {
            if (corners[i - 1].start <= d && d <= corners[i - 1].end) return 900.0f;
        }
        return 500.0f;
    };
}

TEST(HeatFinding, WhereOnTheLap) {
    const auto eight = corners_every_tenth(8);
    const auto nine = corners_every_tenth(9);
    const std::vector<TrackRange> ranges{{"Esses", 0.21f, 0.42f}};  // holds the apexes of T2, T3 and T4
    struct Case {
        const char* name;
        std::vector<CornerMeasure> corners;
        std::vector<std::size_t> hot;
        std::vector<TrackRange> ranges;
        std::string where;
    };
    const Case cases[] = {
        {"five hot corners of eight", eight, {1, 2, 3, 5, 8}, {}, "through most of the lap"},
        {"five hot corners of ten", corners_every_tenth(10), {1, 2, 3, 4, 5}, {}, "in T1, T2 and T3 and 2 more"},
        {"two hot corners", nine, {2, 4}, {}, "in T2 and T4"},
        {"a run inside one range is listed once", nine, {2, 4}, ranges, "in T2 · Esses"},
        {"an unnamed hot corner between breaks the run", nine, {2, 3, 4}, {{"Esses", 0.21f, 0.22f}, {"Esses", 0.41f, 0.42f}},
         "in T2 · Esses, T3 and T4 · Esses"},
    };
    for (const Case& c : cases) {
        const auto samples = heat_samples(1000, hot_in(c.corners, c.hot));
        const auto f = heat_finding(samples, c.corners, c.ranges, "Front brakes", 800.0f, 0, 1);
        ASSERT_TRUE(f) << c.name;
        EXPECT_EQ(f->where, c.where) << c.name;
        EXPECT_EQ(f->headline, "Front brakes up to 900 °C") << c.name;
        EXPECT_FALSE(f->over.empty()) << c.name;
    }
}

TEST(HeatFinding, OnAStraightThePeakGivesThePlace) {
    const auto corners = corners_every_tenth(3);
    // Over the limit only at 0.70 and 0.75, both at the peak: the last of equal peaks counts.
    const auto straight = heat_samples(20, [](float d) { return d == 0.70f || d == 0.75f ? 120.0f : 90.0f; });
    auto f = heat_finding(straight, corners, {}, "FL tread", 100.0f, 0);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->where, "at 75 % round the lap");
    EXPECT_EQ(f->over, "over the limit for 10 % of the lap");
    EXPECT_EQ(f->headline, "FL tread up to 120 °C");

    // Nothing over the limit: the peak inside a corner names it, and there is no over text.
    const auto cool = heat_samples(20, [](float d) { return d == 0.20f ? 95.0f : 90.0f; });
    const std::vector<TrackRange> esses{{"Esses", 0.2f, 0.3f}};
    f = heat_finding(cool, corners, esses, "FL tread", 100.0f, 0);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->where, "at T2 · Esses");
    EXPECT_TRUE(f->over.empty());
}

TEST(HeatFinding, MeasuredSamplesOnlyAndTheirShare) {
    auto samples = heat_samples(7, [](float) { return 900.0f; });
    EXPECT_FALSE(heat_finding(samples, {}, {}, "Front brakes", 800.0f, 0, 1)) << "7 measured samples";
    TelemetryPoint unmeasured;
    unmeasured.detail.brake_temp_c = {2000, 2000, 2000, 2000};
    samples.push_back(unmeasured);
    EXPECT_FALSE(heat_finding(samples, {}, {}, "Front brakes", 800.0f, 0, 1)) << "an unmeasured eighth";

    // One sample of 400 over: 0.25 % would print 0.
    auto rare = heat_samples(400, [](float d) { return d == 0.5f ? 900.0f : 500.0f; });
    const auto f = heat_finding(rare, {}, {}, "Front brakes", 800.0f, 0, 1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->over, "over the limit for under 1 % of the lap");

    // The axle takes the hotter wheel.
    auto one_wheel = heat_samples(10, [](float) { return 500.0f; });
    for (TelemetryPoint& p : one_wheel) p.detail.brake_temp_c[1] = 850.0f;
    const auto axle = heat_finding(one_wheel, {}, {}, "Front brakes", 800.0f, 0, 1);
    ASSERT_TRUE(axle);
    EXPECT_EQ(axle->headline, "Front brakes up to 850 °C");
    EXPECT_EQ(axle->over, "over the limit for 100 % of the lap");
}

TEST(JoinNames, CommasThenAnd) {
    const std::vector<std::string> names{"T1", "T3", "T5"};
    struct Case {
        std::size_t count;
        const char* joined;
    };
    for (const Case& c : {Case{0, ""}, Case{1, "T1"}, Case{2, "T1 and T3"}, Case{3, "T1, T3 and T5"},
                          Case{9, "T1, T3 and T5"}}) {
        EXPECT_EQ(join_names(names, c.count), c.joined) << c.count;
    }
    EXPECT_EQ(join_names({}, 2), "");
}

TEST(WorstFindings, LimitsFromTheLapsCarInAFixedOrder) {
    LapRecord lap;
    lap.car_model = "ks_audi_r8_lms";  // GT3: tyres to 100 °C, brakes 650 / 500 °C
    lap.telemetry_trace = heat_samples(20, [](float) { return 0.0f; });
    for (TelemetryPoint& p : lap.telemetry_trace) {
        p.detail.brake_temp_c = {600, 660, 520, 400};
        p.detail.tyre_temp_middle_c = {101, 99, 99, 103};
    }
    auto headlines = [](const std::vector<HeatFinding>& f) {
        std::vector<std::string> out;
        for (const HeatFinding& h : f) out.push_back(h.headline);
        return out;
    };
    EXPECT_EQ(headlines(worst_findings(lap, {}, {}, AlertsConfig{})),
              (std::vector<std::string>{"Front brakes up to 660 °C", "Rear brakes up to 520 °C", "FL tread up to 101 °C",
                                        "RR tread up to 103 °C"}));

    AlertsConfig changed;
    changed.tyre_temp_min = 102.0f;  // the larger of the two settings is the limit for every class
    changed.tyre_temp_max = 90.0f;
    changed.brake_temp_max = 650.0f;
    EXPECT_EQ(headlines(worst_findings(lap, {}, {}, changed)),
              (std::vector<std::string>{"Front brakes up to 660 °C", "RR tread up to 103 °C"}));
}

// THE LAP THAT ENDED, WHAT THE CAR DID OVER THE STINT -------------------------------------

TEST(LapThatEnded, EveryFigureOfTheLastLap) {
    const SharedLap lap = edited_lap(12, 95120, [](LapRecord& l) {
        l.valid = false;
        l.sectors = {31000, 0, 32120};
        l.max_speed = 250.04f;
        l.fuel_used = 2.5f;
        l.gear_shifts = 31;
        l.peak_lat_g = 1.456f;
    });
    std::vector<CornerMeasure> corners(2);
    corners[0].min_speed = 104.96f, corners[0].name = "Turn 5", corners[0].track_turn = true;
    corners[1].min_speed = 180.0f, corners[1].name = "Turn 6", corners[1].track_turn = true;
    const std::vector<GridLine> lines = lap_that_ended_lines(*lap, corners);
    std::vector<std::string> shown;
    for (const GridLine& l : lines) shown.push_back(std::string(l.caption) + "=" + l.value.text);
    EXPECT_EQ(shown, (std::vector<std::string>{"LAP=12", "TIME=1:35.120", "VALID=no", "SECTOR 1=0:31.000",
                                               "SECTOR 2=—", "SECTOR 3=0:32.120", "TOP SPEED=250.0 km/h",
                                               "AVERAGE=0.0 km/h", "SLOWEST CORNER=105.0 km/h · Turn 5", "FUEL USED=2.50 L",
                                               "GEAR CHANGES=31", "PEAK LATERAL=1.46 g", "HARDEST BRAKE=0.00 g"}));
    EXPECT_TRUE(lines[4].value.missing());
    EXPECT_TRUE(lap_that_ended_lines(*lap_of(1, 0), {})[1].value.missing()) << "a lap without a time";
    EXPECT_TRUE(lap_that_ended_lines(*lap, {})[8].value.missing()) << "no corner, no slowest corner";
}

TEST(StintChange, FirstLapAgainstTheLast) {
    LapRecord first;
    LapRecord last;
    first.avg_tyre_temp = {80.00f, 80.0f, 80.0f, 0};
    last.avg_tyre_temp = {80.04f, 81.3f, 78.7f, 0};
    first.avg_wheels_pressure = {27.0f, 27, 27, 27};
    last.avg_wheels_pressure = {27.5f, 27, 27, 27};
    const std::vector<StintChangeRow> rows = stint_change_rows(first, last);
    ASSERT_EQ(rows.size(), 12u);
    struct Case {
        std::size_t row;
        const char* label;
        const char* first;
        const char* last;
        const char* change;
        Tone tone;
    };
    const Case cases[] = {
        {0, "FL TYRE", "80.0 °C", "80.0 °C", "+0.0", Tone::Weak},
        {1, "FR TYRE", "80.0 °C", "81.3 °C", "+1.3", Tone::Accent},
        {2, "RL TYRE", "80.0 °C", "78.7 °C", "-1.3", Tone::Accent},
        {4, "FL PRESSURE", "27.0 psi", "27.5 psi", "+0.5", Tone::Accent},
        {11, "RR BRAKE", "0.0 °C", "0.0 °C", "+0.0", Tone::Weak},
    };
    for (const Case& c : cases) {
        const StintChangeRow& r = rows[c.row];
        EXPECT_EQ(r.label, c.label);
        EXPECT_EQ(r.first, c.first) << c.label;
        EXPECT_EQ(r.last, c.last) << c.label;
        EXPECT_EQ(r.change.text, c.change) << c.label;
        EXPECT_EQ(r.change.tone, c.tone) << c.label;
    }
}

}  // namespace
}  // namespace korvane
