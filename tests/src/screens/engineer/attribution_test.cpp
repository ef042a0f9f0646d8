// The car or the driving: which symptoms qualify, the verdict and sentence of each, their order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/engineer/attribution.h"
#include "screens/engineer/live_figures.h"
#include "screens/engineer/post_stint_figures.h"
#include "src/screens/engineer/engineer_laps.h"

namespace korvane {
namespace {

struct LapSpec {
    std::int32_t time_ms;
    bool valid;
    std::int32_t understeer;
    std::int32_t oversteer;
    std::int32_t lockups;
    std::int32_t scrubbing;
};

std::vector<SharedLap> laps_of(const std::vector<LapSpec>& specs) {
    std::vector<SharedLap> out;
    for (const LapSpec& s : specs) {
        out.push_back(testing::edited_lap(static_cast<std::uint32_t>(out.size() + 1), s.time_ms, [&](LapRecord& l) {
            l.valid = s.valid;
            l.understeer_count = s.understeer;
            l.oversteer_count = s.oversteer;
            l.lockup_count = s.lockups;
            l.scrubbing_incidents = s.scrubbing;
        }));
    }
    return out;
}

TEST(Attribution, VerdictAndSentence) {
    struct Case {
        const char* name;
        std::vector<LapSpec> laps;
        std::string_view symptom;
        AttributionVerdict verdict;
        std::string sentence;
    };
    const Case cases[] = {
        {"one lap", {{90000, true, 0, 0, 3, 0}}, "lockups", AttributionVerdict::CouldBeEither,
         "3 a lap over one lap — 4 laps are what separate the car from the driving, so this is what happened, not "
         "whose it is"},
        {"three laps, whatever the spread",
         {{90000, true, 0, 0, 0, 0}, {91000, true, 0, 0, 9, 0}, {92000, true, 0, 0, 0, 0}}, "lockups",
         AttributionVerdict::CouldBeEither,
         "3 a lap over 3 laps — 4 laps are what separate the car from the driving, so this is what happened, not "
         "whose it is"},
        {"steady while the times move",
         {{90000, true, 3, 0, 0, 0}, {91000, true, 3, 0, 0, 0}, {90000, true, 3, 0, 0, 0}, {91000, true, 3, 0, 0, 0}},
         "understeer", AttributionVerdict::TheCar,
         "3 a lap on every one of 4 laps, while the lap times moved about — it is not following the driving"},
        {"steady, every lap alike",
         {{90000, true, 3, 0, 0, 0}, {90050, true, 3, 0, 0, 0}, {90000, true, 3, 0, 0, 0}, {90050, true, 3, 0, 0, 0}},
         "understeer", AttributionVerdict::CouldBeEither,
         "3 a lap on every one of 4 laps, but every lap was driven the same way — there is nothing to tell the car "
         "from the habit"},
        {"steady, one valid timed lap",
         {{90000, true, 3, 0, 0, 0}, {0, true, 3, 0, 0, 0}, {95000, false, 3, 0, 0, 0}, {99000, false, 3, 0, 0, 0}},
         "understeer", AttributionVerdict::CouldBeEither,
         "3 a lap on every one of 4 laps, but every lap was driven the same way — there is nothing to tell the car "
         "from the habit"},
        {"coming and going while the times move",
         {{90000, true, 0, 0, 0, 0}, {91000, true, 0, 0, 6, 0}, {90000, true, 0, 0, 0, 0}, {91000, true, 0, 0, 6, 0}},
         "lockups", AttributionVerdict::TheDriving, "between 0 and 6 a lap over 4 laps — it comes and goes with the lap"},
        {"coming and going, every lap alike",
         {{90000, true, 0, 0, 0, 0}, {90000, true, 0, 0, 6, 0}, {90000, true, 0, 0, 0, 0}, {90000, true, 0, 0, 6, 0}},
         "lockups", AttributionVerdict::CouldBeEither,
         "between 0 and 6 a lap over 4 laps, but every lap was driven the same way — the symptom moved and the "
         "driving did not, so it is not following it"},
        {"over-rotation is the scrubbing count",
         {{90000, true, 0, 0, 0, 2}}, "over-rotation", AttributionVerdict::CouldBeEither,
         "2 a lap over one lap — 4 laps are what separate the car from the driving, so this is what happened, not "
         "whose it is"},
    };
    for (const Case& c : cases) {
        const std::vector<Attribution> a = attribute_symptoms(laps_of(c.laps));
        ASSERT_EQ(a.size(), 1u) << c.name;
        EXPECT_EQ(a[0].symptom, c.symptom) << c.name;
        EXPECT_EQ(a[0].verdict, c.verdict) << c.name;
        EXPECT_EQ(a[0].sentence, c.sentence) << c.name;
        EXPECT_EQ(a[0].laps, c.laps.size()) << c.name;
    }
}

TEST(Attribution, TwoALapQualifies) {
    EXPECT_TRUE(attribute_symptoms({}).empty());
    EXPECT_EQ(no_laps_to_attribute(), "no lap has finished yet — it takes 4 to tell the car from the driving.");
    // 1.9 a lap is left out; exactly 2.0 qualifies.
    const auto under = laps_of(std::vector<LapSpec>(10, {90000, true, 0, 0, 0, 0}));
    std::vector<LapSpec> nineteen(10, {90000, true, 2, 0, 0, 0});
    nineteen[0].understeer = 1;
    EXPECT_TRUE(attribute_symptoms(laps_of(nineteen)).empty());
    nineteen[0].understeer = 2;
    EXPECT_EQ(attribute_symptoms(laps_of(nineteen)).size(), 1u);
    EXPECT_TRUE(attribute_symptoms(under).empty());
}

TEST(Attribution, MostFrequentFirstThenSymptomOrder) {
    auto symptoms = [](const std::vector<Attribution>& a) {
        std::vector<std::string_view> out;
        for (const Attribution& f : a) out.push_back(f.symptom);
        return out;
    };
    EXPECT_EQ(symptoms(attribute_symptoms(laps_of({{90000, true, 3, 4, 2, 0}}))),
              (std::vector<std::string_view>{"oversteer", "understeer", "lockups"}));
    EXPECT_EQ(symptoms(attribute_symptoms(laps_of({{90000, true, 3, 3, 0, 3}}))),
              (std::vector<std::string_view>{"understeer", "oversteer", "over-rotation"}));
}

TEST(Attribution, TheLapTimesMoved) {
    EXPECT_FALSE(lap_times_moved(laps_of({{90000, true, 0, 0, 0, 0}})));
    EXPECT_TRUE(lap_times_moved(laps_of({{90000, true, 0, 0, 0, 0}, {90200, true, 0, 0, 0, 0}})));
    EXPECT_FALSE(lap_times_moved(laps_of({{90000, true, 0, 0, 0, 0}, {90100, true, 0, 0, 0, 0}})))
        << "a deviation of 50 ms on 90 s is under 0.1 %";
    EXPECT_FALSE(lap_times_moved(laps_of({{90000, true, 0, 0, 0, 0}, {99000, false, 0, 0, 0, 0}, {0, true, 0, 0, 0, 0}})))
        << "invalid and untimed laps do not count";
}

TEST(Attribution, VerdictWordsAndTheirColours) {
    EXPECT_EQ(verdict_word(AttributionVerdict::TheCar), "the car");
    EXPECT_EQ(verdict_word(AttributionVerdict::TheDriving), "the driving");
    EXPECT_EQ(verdict_word(AttributionVerdict::CouldBeEither), "could be either");
    EXPECT_EQ(verdict_tone(AttributionVerdict::TheCar), Tone::Warning);
    EXPECT_EQ(verdict_tone(AttributionVerdict::TheDriving), Tone::Accent);
    EXPECT_EQ(verdict_tone(AttributionVerdict::CouldBeEither), Tone::Weak);
}

// The notes a panel shows before it can answer read as a driver would say them: no "lap(s)", no
// count of nothing, no sentence that contradicts itself.
TEST(EngineerWording, NotesBeforeAnAnswer) {
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {std::string(k_no_style_yet), "no lap has finished yet — the driving style is read from each lap as it ends"},
        {no_laps_to_attribute(), "no lap has finished yet — it takes 4 to tell the car from the driving."},
        {std::string(k_nothing_outside),
         "nothing ran hot on this lap — the brakes and the tyre treads stayed under their limits"},
        {std::string(k_no_stint_yet), "no lap has finished yet — the stint starts at the line"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.text, c.expected);
        for (const char* slip : {"(s)", "0 of ", "0 clean", "this is what the last one was", "one lap cannot"})
            EXPECT_EQ(c.text.find(slip), std::string::npos) << c.text;
    }
}

}  // namespace
}  // namespace korvane
