#include "screens/records/records_figures.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace korvane {
namespace {

Fixed fixed(std::string car, std::string track, std::string config = "", float length = 0.0f) {
    Fixed f;
    f.car_model = std::move(car);
    f.track = std::move(track);
    f.track_config = std::move(config);
    f.track_length_m = length;
    return f;
}

RecordsStore store_with(std::vector<TrackRecord> records) {
    RecordsStore store = open_records_store(testing::TempFolder().path() / "none.json");
    for (TrackRecord& r : records) {
        std::string key = record_key(r);
        store.records.emplace(std::move(key), std::move(r));
    }
    return store;
}

TrackRecord kept(std::string car, std::string track, std::string config, std::int32_t ms, std::string source = "This session") {
    return {std::move(car), std::move(track), std::move(config), ms, "Ann", "2025-06-01", std::move(source)};
}

TEST(Estimate, ClassSpeedsAndLengths) {
    struct Case {
        const char* car;
        float length;
        float speed;
        std::int32_t ms;
    };
    const Case cases[] = {
        {"ks_ferrari_488_gt3", 5000.0f, 178.0f, 101123},  // gt3 before ferrari
        {"porsche_919_hybrid", 6000.0f, 225.0f, 96000},   // 919 before porsche; 6000 m keeps v
        {"xf1x", 6001.0f, 225.0f, 88903},                 // f1 anywhere; over 6000 m × 1.08
        {"KS_GT3_CAR", 5000.0f, 178.0f, 101123},          // lower-cased first
        {"abarth500", 2500.0f, 95.0f, 94736},             // 2500 m keeps v
        {"ks_mx5", 2000.0f, 95.0f, 92426},                // under 2500 m × 0.82
        {"unknown_car", 3000.0f, 120.0f, 89999},          // truncated, not rounded
        {"unknown_car", 0.0f, 120.0f, 120000},            // no length
        {"bmw_m3_gt2", 5000.0f, 175.0f, 102857},
        {"ks_mazda_mx5_cup", 5000.0f, 158.0f, 113924},    // cup before mx5
        {"ferrari_458", 5000.0f, 155.0f, 116129},
        {"bmw_m3_e30", 5000.0f, 105.0f, 171428},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(class_speed_kmh(c.car), c.speed) << c.car;
        EXPECT_EQ(estimate_lap_ms(c.car, c.length), c.ms) << c.car << " " << c.length;
    }
    EXPECT_EQ(estimate_lap_ms("x", std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(estimate_lap_ms("x", 1e30f), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(estimate_lap_ms("x", -1e30f), std::numeric_limits<std::int32_t>::min());
}

// The note says what the estimate is from: the length and a speed guessed from the name
// (adjusted on a long track), a flat time without a length, or only the source's own word.
TEST(Estimate, TheNoteSaysWhatItIsFrom) {
    const Fixed long_track = fixed("ks_ferrari_488_gt3", "nords", "", 7000.0f);
    const TrackRecord ours = choose_reference(store_with({}), long_track, "2025-06-01");
    EXPECT_EQ(estimate_note(ours, long_track),
              "Guessed, because nobody has set a time here yet: the track's length (7000 m) at 192 km/h, a typical "
              "average speed for the kind of car the name \"ks_ferrari_488_gt3\" suggests. It is a target, not a "
              "lap that happened — the first real one you set replaces it.");
    const Fixed no_length = fixed("ks_ferrari_488_gt3", "nords");
    EXPECT_TRUE(estimate_note(choose_reference(store_with({}), no_length, "2025-06-01"), no_length)
                    .starts_with("A flat 2:00.000, because nobody has set a time here yet and the game gives no track"));
    const TrackRecord kept_estimate = kept("ks_ferrari_488_gt3", "nords", "", 400000, "Est. by a friend");
    EXPECT_TRUE(estimate_note(kept_estimate, long_track).starts_with("Its source calls it an estimate."));
}

TEST(Reference, RecordBuiltInOrEstimate) {
    struct Case {
        const char* name;
        std::vector<TrackRecord> records;
        Fixed reading;
        std::int32_t ms;
        const char* source;
        const char* driver;
        const char* date;
    };
    const Case cases[] = {
        {"a record as fast as the built-in time loses", {kept("bmw_z4_gt3", "spa", "", 137200)},
         fixed("bmw_z4_gt3", "spa"), 137200, "World Record (DB)", "World Record", "Global DB"},
        {"a millisecond faster wins", {kept("bmw_z4_gt3", "spa", "", 137199)}, fixed("bmw_z4_gt3", "spa"), 137199,
         "This session", "Ann", "2025-06-01"},
        {"record only", {kept("my_car", "spa", "", 90000)}, fixed("my_car", "spa"), 90000, "This session", "Ann",
         "2025-06-01"},
        {"layout-free record for a layout", {kept("my_car", "nur", "", 90000)}, fixed("my_car", "nur", "gp"), 90000,
         "This session", "Ann", "2025-06-01"},
        {"full key preferred even when slower", {kept("my_car", "nur", "", 90000), kept("my_car", "nur", "gp", 95000)},
         fixed("my_car", "nur", "gp"), 95000, "This session", "Ann", "2025-06-01"},
        {"built-in under the full key", {}, fixed("bmw_z4_gt3", "ks_nurburgring", "layout_gp"), 115500,
         "World Record (DB)", "World Record", "Global DB"},
        {"built-in through the layout-free key", {}, fixed("bmw_z4_gt3", "spa", "short"), 137200, "World Record (DB)",
         "World Record", "Global DB"},
        {"track case matters", {}, fixed("bmw_z4_gt3", "Spa", "", 5000.0f), 101123, "Physics Est.", "AI Calculation",
         "2030-01-02"},
    };
    for (const Case& c : cases) {
        const TrackRecord r = choose_reference(store_with(c.records), c.reading, "2030-01-02");
        EXPECT_EQ(r.time_ms, c.ms) << c.name;
        EXPECT_EQ(r.source, c.source) << c.name;
        EXPECT_EQ(r.driver_name, c.driver) << c.name;
        EXPECT_EQ(r.date, c.date) << c.name;
        EXPECT_EQ(r.track_name, c.reading.track) << c.name;
    }
}

TEST(Reference, ChosenOncePerKey) {
    RecordsStore store = store_with({kept("my_car", "spa", "", 90000)});
    HeldReference held;
    bring_reference_up_to_date(held, store, fixed("my_car", "spa"));
    ASSERT_TRUE(held.reference);
    EXPECT_EQ(held.key, "my_car|spa|");
    store.records.clear();  // the screen's store never changes; this shows nothing is looked up again
    bring_reference_up_to_date(held, store, fixed("my_car", "spa"));
    EXPECT_EQ(held.reference->time_ms, 90000);
    bring_reference_up_to_date(held, store, fixed("my_car", "spa", "gp", 5000.0f));
    EXPECT_EQ(held.reference->source, "Physics Est.");
    EXPECT_EQ(held.key, "my_car|spa|gp");
}

TEST(TrackText, LayoutAfterAMiddleDot) {
    EXPECT_EQ(track_text("spa", ""), "spa");
    EXPECT_EQ(track_text("ks_nurburgring", "layout_gp"), "ks_nurburgring · layout_gp");
    EXPECT_TRUE(is_estimate_source("Physics Est."));
    EXPECT_TRUE(is_estimate_source("My Est"));
    EXPECT_FALSE(is_estimate_source("est"));
}

LapTimes lap(std::uint32_t n, std::int32_t ms, bool valid = true, std::array<std::int32_t, 3> sectors = {}) {
    return {n, ms, sectors, valid};
}

TEST(LapBars, FractionsColoursAndOrder) {
    // Reference 90 s: a lap 0.5 s off, one 2 s off (the slowest), one faster, an invalid one.
    const std::vector<LapTimes> laps = {lap(1, 90500), lap(2, 92000), lap(3, 89000), lap(4, 0), lap(5, 91000, false)};
    const std::vector<LapBar> bars = lap_bars(laps, 90000);
    ASSERT_EQ(bars.size(), 4u);  // the untimed lap is not listed
    EXPECT_EQ(bars[0].number, "  5");
    EXPECT_FLOAT_EQ(bars[0].fraction, 0.5f);
    EXPECT_EQ(bars[0].tone, Tone::Warning);
    EXPECT_EQ(bars[1].text, "1:29.000  -1.000");
    EXPECT_FLOAT_EQ(bars[1].fraction, 1.0f);
    EXPECT_EQ(bars[1].tone, Tone::Good);
    EXPECT_FLOAT_EQ(bars[2].fraction, 0.05f);
    EXPECT_EQ(bars[2].tone, Tone::Accent);
    EXPECT_FLOAT_EQ(bars[3].fraction, 0.75f);
    EXPECT_EQ(bars[3].text, "1:30.500  +0.500");
}

TEST(LapBars, TinyGapsUseAOneMillisecondScale) {
    const std::vector<LapBar> bars = lap_bars({lap(1, 90000), lap(2, 90001), lap(3, 89000, false)}, 90000);
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[0].tone, Tone::Good);  // invalid but under the reference
    EXPECT_FLOAT_EQ(bars[1].fraction, 0.05f);
    EXPECT_FLOAT_EQ(bars[2].fraction, 1.0f);
    EXPECT_EQ(bars[2].text, "1:30.000  +0.000");
}

TEST(LapBars, FourteenNewestOfTwenty) {
    std::vector<LapTimes> laps;
    for (std::uint32_t n = 1; n <= 20; ++n) laps.push_back(lap(n, 90000 + static_cast<std::int32_t>(n)));
    const std::vector<LapBar> bars = lap_bars(laps, 90000);
    ASSERT_EQ(bars.size(), 14u);
    EXPECT_EQ(bars.front().number, " 20");
    EXPECT_EQ(bars.back().number, "  7");
}

TEST(Today, BestLapsAndTheGapToTheReference) {
    const std::vector<LapTimes> laps = {lap(1, 89000, false), lap(2, 91000), lap(3, 90000), lap(4, 0)};
    ASSERT_EQ(best_valid_lap(laps), 90000);
    EXPECT_FALSE(best_valid_lap({lap(1, 89000, false)}));
    const TrackRecord ref = kept("x", "y", "", 90000);
    TodayFigures f = today_figures(laps, 90000, ref, "bmw_z4_gt3");
    EXPECT_EQ(f.laps, "4");
    EXPECT_EQ(f.to_reference, "+0.000");
    EXPECT_EQ(f.to_reference_tone, Tone::Good);
    EXPECT_EQ(f.car_class, "Gt3");
    f = today_figures(laps, 90412, ref, "nothing_known");
    EXPECT_EQ(f.to_reference, "+0.412");
    EXPECT_EQ(f.to_reference_tone, Tone::Warning);
    EXPECT_EQ(f.car_class, "Unknown");
    EXPECT_FALSE(today_figures(laps, 90000, std::nullopt, "x").to_reference);
}

std::string value_of(const std::vector<ShownFigure>& figures, std::string_view heading) {
    for (const ShownFigure& f : figures)
        if (f.heading == heading) return f.value;
    return "(none)";
}

TEST(AlreadyShown, Figures) {
    EXPECT_TRUE(shown_figures({lap(1, 90000), lap(2, 91000, false)}).empty());

    std::vector<ShownFigure> f = shown_figures({lap(1, 90000, true, {30000, 30000, 30000}),
                                                lap(2, 91000, true, {29998, 30500, 29998}), lap(3, 88000, false)});
    EXPECT_EQ(value_of(f, "THEORETICAL BEST"), "1:29.996");
    EXPECT_EQ(value_of(f, "ALREADY IN REACH"), "nothing — your best lap holds every best sector");  // 0.004 s
    EXPECT_EQ(value_of(f, "HALF YOUR LAPS INSIDE"), "+1.000 s of your best");
    EXPECT_EQ(f[2].tone, Tone::Warning);
    EXPECT_EQ(value_of(f, "CLEAN LAPS"), "2 of 3");

    f = shown_figures({lap(1, 90000, true, {30000, 30000, 30000}), lap(2, 90400, true, {29000, 31000, 0})});
    EXPECT_EQ(value_of(f, "THEORETICAL BEST"), "1:29.000");  // a sector of 0 is not a best
    EXPECT_EQ(value_of(f, "ALREADY IN REACH"), "-1.000 s");
    EXPECT_EQ(value_of(f, "HALF YOUR LAPS INSIDE"), "+0.400 s of your best");
    EXPECT_EQ(f[2].tone, Tone::Good);

    f = shown_figures({lap(1, 90000, true, {30000, 30000, 0}), lap(2, 92000, true, {30000, 30000, 0}),
                       lap(3, 91600), lap(4, 95000)});
    EXPECT_EQ(value_of(f, "THEORETICAL BEST"), "a sector is still untimed");
    EXPECT_EQ(f[0].tone, Tone::Weak);
    EXPECT_EQ(value_of(f, "ALREADY IN REACH"), "(none)");
    EXPECT_EQ(value_of(f, "HALF YOUR LAPS INSIDE"), "+2.000 s of your best");  // the third fastest of four
    EXPECT_EQ(f[1].tone, Tone::Alarm);
}

}  // namespace
}  // namespace korvane
