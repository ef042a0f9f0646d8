#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "screens/analysis/analysis_figures.h"
#include "src/screens/analysis/analysis_laps.h"

namespace korvane {
namespace {

using testing::lap_data;
using testing::session_laps;
using testing::shared_lap;

std::uint32_t reference_number(const AnalysisChoice& c, const std::vector<SharedLap>& laps) {
    const LapData* lap = reference_lap(c, laps);
    return lap == nullptr ? 0u : lap->lap_number;
}

TEST(ReferenceLap, FollowsTheChoiceInOrder) {
    // Laps 1..4 oldest first; lap 2 is the fastest valid lap.
    const std::vector<SharedLap> laps{shared_lap(1, 95000, true), shared_lap(2, 91000, true),
                                      shared_lap(3, 93000, true), shared_lap(4, 92000, true)};
    const struct {
        const char* what;
        LapIndex picked;
        LapIndex against;
        std::uint32_t expected;
    } cases[] = {
        {"nothing chosen: the best lap", std::nullopt, std::nullopt, 2},
        {"the chosen session lap", 0, 3, 1},
        {"the chosen lap is the analysed one: ignored, best", 1, 1, 2},
        {"the analysed lap is the best: the next best", 2, std::nullopt, 4},
        {"a chosen index past the laps: best", std::nullopt, 9, 2},
        {"the best is compared even when it is another analysed lap's index", 0, std::nullopt, 2},
    };
    for (const auto& c : cases) {
        AnalysisChoice choice;
        choice.picked_lap = c.picked;
        choice.against_lap = c.against;
        EXPECT_EQ(reference_number(choice, laps), c.expected) << c.what;
    }
}

TEST(ReferenceLap, SaysWhatItIs) {
    // Laps 1..4 oldest first; lap 2 is the fastest valid lap, lap 4 the next.
    const std::vector<SharedLap> laps{shared_lap(1, 95000, true), shared_lap(2, 91000, true),
                                      shared_lap(3, 93000, true), shared_lap(4, 92000, true)};
    AnalysisChoice c;
    c.picked_lap = 0;
    EXPECT_EQ(reference_text(c, laps), "against lap 2 · 1:31.000 — the session best");
    c.picked_lap = 2;  // the session best itself
    EXPECT_EQ(reference_text(c, laps), "against lap 4 · 1:32.000 — the next best: the picked lap is the session best");
    c.against_lap = 3;
    EXPECT_EQ(reference_text(c, laps), "against lap 1 · 1:35.000");
    c.loaded_lap = std::make_shared<const LapData>(lap_data(42, 90000, true));
    EXPECT_EQ(reference_text(c, laps), "against lap 42 · 1:30.000 — a saved lap");
    EXPECT_FALSE(reference_text(AnalysisChoice{}, std::vector<SharedLap>{shared_lap(1, 80000, false)}));
}

TEST(ReferenceLap, TheBestLapRules) {
    const struct {
        const char* what;
        std::vector<SharedLap> laps;
        std::uint32_t expected;
    } cases[] = {
        {"equal times: the earlier", {shared_lap(1, 91000, true), shared_lap(2, 91000, true)}, 1},
        {"the newest when it is the best", {shared_lap(1, 95000, true), shared_lap(2, 91000, true)}, 2},
        {"a valid lap of no time is never best", {shared_lap(1, 0, true), shared_lap(2, 99000, true)}, 2},
        {"a lap without trace is never best", {shared_lap(1, 90000, true, 0), shared_lap(2, 99000, true)}, 2},
        {"invalid laps are never best", {shared_lap(1, 80000, false)}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(reference_number(AnalysisChoice{}, c.laps), c.expected) << c.what;
}

TEST(ReferenceLap, ALoadedLapWinsEvenWithoutATrace) {
    const std::vector<SharedLap> laps = session_laps(3);
    AnalysisChoice choice;
    choice.against_lap = 1;
    choice.loaded_lap = std::make_shared<const LapData>(lap_data(42, 90000, true, 0));
    EXPECT_EQ(reference_number(choice, laps), 42u);
    EXPECT_TRUE(pick_reference_lap(choice, laps).empty()) << "no trace in the file: no reference at all";
    choice.loaded_lap = std::make_shared<const LapData>(lap_data(42, 90000, true, 700));
    EXPECT_EQ(pick_reference_lap(choice, laps).size(), 601u) << "thinned";
}

TEST(LapIndex, CountsBackFromTheNewestAndMovesOnWithANewLap) {
    std::vector<SharedLap> laps = session_laps(3);
    EXPECT_EQ(lap_at_index(laps, 1)->lap_number, 2u);
    EXPECT_EQ(lap_at_index(laps, 0)->lap_number, 3u);
    EXPECT_EQ(lap_at_index(laps, 3), nullptr);
    EXPECT_EQ(lap_at_index(laps, std::nullopt), nullptr);
    laps.push_back(shared_lap(4, 90000, true));
    EXPECT_EQ(lap_at_index(laps, 1)->lap_number, 3u);
    EXPECT_EQ(lap_at_index(laps, 0)->lap_number, 4u);
}

TEST(AnalysedLap, ThePickedLapWithATraceElseTheLapBeingDriven) {
    const std::vector<SharedLap> laps{shared_lap(1, 90000, true, 0), shared_lap(2, 91000, true)};
    EXPECT_EQ(analysed_session_lap(laps, 0)->lap_number, 2u);
    EXPECT_EQ(analysed_session_lap(laps, 1), nullptr) << "no trace";
    EXPECT_EQ(analysed_session_lap(laps, 2), nullptr) << "out of range";
    EXPECT_EQ(analysed_session_lap(laps, std::nullopt), nullptr);
}

TEST(FirstPick, OpensOnTheNewestLapOnce) {
    AnalysisChoice c;
    settle_first_pick(c, 0);
    EXPECT_FALSE(c.pick_settled);
    settle_first_pick(c, 1);
    EXPECT_EQ(c.picked_lap, LapIndex(0));
    c.picked_lap.reset();  // LIVE pressed
    settle_first_pick(c, 2);
    EXPECT_FALSE(c.picked_lap) << "the automatic pick never returns";
}

TEST(BestValidLap, SmallestPositiveTimeOfAValidLap) {
    EXPECT_EQ(best_valid_lap_ms(std::vector<SharedLap>{}), std::nullopt);
    EXPECT_EQ(best_valid_lap_ms(std::vector<SharedLap>{shared_lap(1, 80000, false), shared_lap(2, 0, true)}),
              std::nullopt);
    EXPECT_EQ(best_valid_lap_ms(std::vector<SharedLap>{shared_lap(1, 80000, false), shared_lap(2, 95000, true),
                                                       shared_lap(3, 94000, true, 0)}),
              94000) << "the time alone counts, not the trace";
}

std::vector<std::string> labels(const std::vector<LapButton>& buttons) {
    std::vector<std::string> out;
    for (const LapButton& b : buttons) out.push_back(b.label);
    return out;
}

TEST(LiveRow, NewestFirstWithLabelsAndColours) {
    const std::vector<SharedLap> laps{shared_lap(1, 61005, true), shared_lap(2, 59999, false),
                                      shared_lap(3, 0, true), shared_lap(7, 102317, true)};
    const auto buttons = live_lap_buttons(laps, best_valid_lap_ms(laps), 1);
    EXPECT_EQ(labels(buttons), (std::vector<std::string>{"7 · 1:42.317", "3 · —", "2 · 0:59.999", "1 · 1:01.005"}));
    EXPECT_EQ(buttons[0].tone, Tone::Text);
    EXPECT_EQ(buttons[1].tone, Tone::Text) << "valid, no time";
    EXPECT_EQ(buttons[2].tone, Tone::Warning) << "an invalid lap faster than every valid one";
    EXPECT_EQ(buttons[3].tone, Tone::Good);
    EXPECT_TRUE(buttons[1].selected);
    EXPECT_FALSE(buttons[0].selected || buttons[2].selected || buttons[3].selected);
    EXPECT_EQ(live_button_tone(1), Tone::Weak);
    EXPECT_EQ(live_button_tone(std::nullopt), Tone::Good);
}

TEST(LiveRow, BestColourRules) {
    const struct {
        const char* what;
        std::vector<SharedLap> laps;
        std::vector<Tone> tones;  // newest first
    } cases[] = {
        {"two valid laps on the best time", {shared_lap(1, 90000, true), shared_lap(2, 90000, true)},
         {Tone::Good, Tone::Good}},
        {"an invalid lap on the best valid time", {shared_lap(1, 90000, true), shared_lap(2, 90000, false)},
         {Tone::Good, Tone::Good}},
        {"no valid timed lap", {shared_lap(1, 90000, false), shared_lap(2, 0, true)}, {Tone::Text, Tone::Warning}},
    };
    for (const auto& c : cases) {
        std::vector<Tone> tones;
        for (const LapButton& b : live_lap_buttons(c.laps, best_valid_lap_ms(c.laps), std::nullopt)) tones.push_back(b.tone);
        EXPECT_EQ(tones, c.tones) << c.what;
    }
}

TEST(AgainstRow, LeavesOutTheAnalysedLap) {
    const std::vector<SharedLap> laps = session_laps(4);
    AnalysisChoice c;
    c.picked_lap = 1;
    EXPECT_EQ(labels(against_lap_buttons(laps, c)), (std::vector<std::string>{"4 · 1:34.000", "2 · 1:32.000", "1 · 1:31.000"}));
    c.picked_lap.reset();
    c.against_lap = 2;
    const auto all = against_lap_buttons(laps, c);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_TRUE(all[2].selected);
    c.loaded_lap = std::make_shared<const LapData>();
    EXPECT_FALSE(against_lap_buttons(laps, c)[2].selected) << "a loaded lap outranks the index";
    EXPECT_FALSE(session_best_selected(c));
}

TEST(AgainstRow, StateTable) {
    const std::filesystem::path file = "/laps/a.json";
    AnalysisChoice c;
    EXPECT_TRUE(session_best_selected(c));
    choose_against_lap(c, 2);
    EXPECT_EQ(c.against_lap, LapIndex(2));
    EXPECT_FALSE(session_best_selected(c));

    apply_lap_load(c, file, std::unexpected(std::string("not a saved lap: x")));
    EXPECT_EQ(c.against_lap, LapIndex(2)) << "a failed load keeps the chosen lap";
    EXPECT_EQ(c.load_error, "not a saved lap: x");
    EXPECT_FALSE(file_selected(c, file));

    apply_lap_load(c, file, lap_data(5, 90000, true));
    ASSERT_TRUE(c.loaded_lap);
    EXPECT_EQ(c.loaded_lap->lap_number, 5u);
    EXPECT_FALSE(c.against_lap) << "a load clears the chosen session lap";
    EXPECT_FALSE(c.load_error);
    EXPECT_TRUE(file_selected(c, file));

    apply_lap_load(c, "/laps/b.json", std::unexpected(std::string("could not read: gone")));
    EXPECT_FALSE(c.loaded_lap);
    EXPECT_FALSE(file_selected(c, file)) << "the earlier file is no longer selected";
    EXPECT_TRUE(session_best_selected(c));

    apply_lap_load(c, "/laps/\xff.json", std::unexpected(std::string("could not read: /laps/\xff.json")));
    EXPECT_EQ(c.load_error, "could not read: /laps/\xEF\xBF\xBD.json") << "shown as valid UTF-8";

    apply_lap_load(c, file, lap_data(5, 90000, true));
    choose_session_best(c);
    EXPECT_TRUE(session_best_selected(c));
    EXPECT_FALSE(c.loaded_path);
}

TEST(SavedLapLabel, StemUnderscoresAndFolder) {
    const std::filesystem::path root = "/data/saved_laps";
    const struct {
        std::filesystem::path file;
        const char* label;
    } cases[] = {
        {root / "lap-007-95432.json", "lap-007-95432"},
        {root / "my_best_lap.json", "my best lap"},
        {"/data/sessions/2025-01-05 car_x track_y/my_best_lap.json", "2025-01-05 car_x track_y · my best lap"},
        {root / ".json", ".json"},
        {root / "a.b.json", "a.b"},
        {root / "a##b.json", "a##b"},
        {root / "bad\xff.json", "bad\xEF\xBF\xBD"},
        {"/data/saved_laps/", "unnamed"},
    };
    for (const auto& c : cases) EXPECT_EQ(saved_lap_label(c.file, root), c.label) << c.file;
}

TEST(StatusLine, TheLapTheSamplesAndAQuietGame) {
    const std::vector<SharedLap> laps{shared_lap(3, 0, true), shared_lap(7, 102317, true)};
    std::vector<TelemetryPoint> samples(500);
    samples.back().distance = 0.5f;
    using std::chrono::milliseconds;
    const struct {
        LapIndex picked;
        std::size_t samples;
        std::optional<milliseconds> quiet;
        std::vector<std::string> texts;
    } cases[] = {
        {0, 500, std::nullopt, {"lap 7 · 1:42.317", "· 500 samples · 50 % round"}},
        {1, 0, std::nullopt, {"lap 3 · —", "· 0 samples"}},
        {std::nullopt, 500, milliseconds(5000),
         {"the lap being driven · lap 3", "· 500 samples · 50 % round", "· the game has published nothing new for 5 s"}},
        {5, 0, milliseconds(1999), {"the lap being driven · lap 3", "· 0 samples"}},
    };
    for (const auto& c : cases) {
        const std::span<const TelemetryPoint> s(samples.data() + samples.size() - c.samples, c.samples);
        const auto line = analysis_status_line(laps, c.picked, s, c.quiet);
        std::vector<std::string> texts;
        for (const ToneText& t : line) texts.push_back(t.text);
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(line[0].tone, lap_at_index(laps, c.picked) ? Tone::Text : Tone::Good);
        EXPECT_EQ(line[1].tone, Tone::Weak);
        if (line.size() > 2) {
            EXPECT_EQ(line[2].tone, Tone::Warning);
        }
    }
}

}  // namespace
}  // namespace korvane

namespace korvane {
namespace {

TEST(KeptLapChoices, APickedLapSurvivesNewLapsAndOnlyTheNewestFollows) {
    std::vector<SharedLap> laps = testing::session_laps(2);
    AnalysisChoice c;
    settle_first_pick(c, laps.size());
    keep_lap_choices(c, laps);
    choose_against_lap(c, 1);  // lap 1
    keep_lap_choices(c, laps);
    laps.push_back(testing::shared_lap(3, 93500, true));
    keep_lap_choices(c, laps);
    EXPECT_EQ(lap_at_index(laps, c.picked_lap)->lap_number, 3u) << "the newest follows";
    EXPECT_EQ(lap_at_index(laps, c.against_lap)->lap_number, 1u) << "a chosen reference stays";

    pick_lap(c, 2);  // lap 1, picked after lap 3
    keep_lap_choices(c, laps);
    for (std::uint32_t n = 4; n <= 6; ++n) {
        laps.push_back(testing::shared_lap(n, 93000, true));
        keep_lap_choices(c, laps);
        EXPECT_EQ(lap_at_index(laps, c.picked_lap)->lap_number, 1u) << "after lap " << n;
    }
    // A session that no longer holds the chosen laps gives the choices up.
    laps = testing::session_laps(2);
    keep_lap_choices(c, laps);
    EXPECT_FALSE(c.picked_lap);
    EXPECT_FALSE(c.against_lap);
}

}  // namespace
}  // namespace korvane
