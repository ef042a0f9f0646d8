#include "engineer/engineer.h"

#include <gtest/gtest.h>

#include "engineer_fixture.h"

namespace korvane {
namespace {

using testing::EngineerRun;

TEST(EngineerPass, StartingStateAndStationaryCarSayNothing) {
    EngineerRun run;
    EXPECT_TRUE(run.settled().empty());

    const EngineerState& state = run.state;
    EXPECT_EQ(state.wear_at_stint_start, (std::array<float, 4>{100.0f, 100.0f, 100.0f, 100.0f}));
    EXPECT_EQ(state.tyre_laps_left, (std::array<float, 4>{-1.0f, -1.0f, -1.0f, -1.0f}));
    EXPECT_EQ(state.window_mark, 600u);
    EXPECT_FALSE(state.car_pressure_targets);
    EXPECT_FALSE(state.car_class);
    EXPECT_EQ(state.capabilities, Capabilities{});
}

// The same reading every 16 ms, as the source thread works them.
TEST(EngineerPass, FakeClockThroughASequenceOfReadings) {
    EngineerRun run;
    run.state.car_class = CarClass::Gt3;
    run.car.speed_kmh = 150.0f;
    run.car.tyre_pressure_psi = {30.0f, 27.5f, 27.5f, 27.5f};
    run.car.tyre_core_temp_c = {90.0f, 90.0f, 90.0f, 90.0f};

    int elapsed = 0;
    auto step = [&](int readings) {
        std::vector<Advice> last;
        for (int i = 0; i < readings; ++i) {
            run.clock.advance_ms(16);
            elapsed += 16;
            last = run.pass();
        }
        return last;
    };

    EXPECT_TRUE(run.pass().empty());
    EXPECT_TRUE(step(62).empty());  // 992 ms
    auto advice = step(1);          // 1008 ms: the first reading past a second
    ASSERT_EQ(advice.size(), 1u);
    EXPECT_EQ(advice[0].headline, "FL pressure: 30.0 psi (target 27.5 psi)");

    run.car.tyre_pressure_psi[0] = 27.5f;  // back in the window for a second and a half
    EXPECT_TRUE(step(94).empty());
    run.car.tyre_pressure_psi[0] = 30.0f;
    EXPECT_EQ(step(1).size(), 1u);  // within the grace: reported at once

    run.car.tyre_pressure_psi[0] = 27.5f;  // out of mind after two seconds
    EXPECT_TRUE(step(126).empty());
    EXPECT_EQ(run.state.debounce_table.count("pres_0"), 0u);
    run.car.tyre_pressure_psi[0] = 30.0f;
    EXPECT_TRUE(step(63).empty());  // a fresh second, counted from the first of these
    EXPECT_EQ(step(1).size(), 1u);
}

TEST(EngineerPass, SortedBySeverityThenScoreWithRuleOrderForTies) {
    EngineerRun run;
    run.state.car_class = CarClass::Gt3;
    run.state.capabilities.tyre_wear = true;
    run.state.capabilities.brake_wear = true;
    run.state.capabilities.tyre_edge_temps = true;
    run.state.corner_samples = 100;
    run.state.corner_spread = {8.0f, 8.0f, 1.0f, 8.0f};
    run.car.speed_kmh = 150.0f;
    run.car.tyre_pressure_psi = {31.0f, 27.5f, 27.5f, 27.5f};  // Warn 0.9, pressure
    run.car.tyre_temp_inner_c = {90.0f, 90.0f, 90.0f, 110.0f};
    run.car.tyre_temp_middle_c = {90.0f, 90.0f, 90.0f, 110.0f};
    run.car.tyre_temp_outer_c = {90.0f, 90.0f, 90.0f, 110.0f};  // RR Crit 0.95
    run.car.tyre_wear = {100.0f, 92.0f, 100.0f, 100.0f};        // Warn 0.9, wear
    run.car.brake_pad_mm = {20.0f, 20.0f, 20.0f, 11.0f};        // Warn 0.9, pads
    run.car.brake_disc_mm = {32.0f, 32.0f, 32.0f, 32.0f};

    const auto advice = run.settled();
    std::vector<std::string> headlines;
    for (const Advice& a : advice) headlines.push_back(a.headline);
    EXPECT_EQ(headlines, (std::vector<std::string>{
                             "RR OVERHEATING: 110°C (tread)",
                             "FL pressure: 31.0 psi (target 27.5 psi)",
                             "FR high wear: 92.0%",
                             "RR pads low: 11.0 mm",
                             "RL heated too evenly (I-O: 1°C)",
                         }));
}

TEST(EngineerPass, RussianTextsChangeCategoryAndTopic) {
    EngineerRun run;
    run.state.config.language = Language::Russian;
    run.state.car_class = CarClass::Gt3;
    run.car.speed_kmh = 120.0f;
    run.car.tyre_pressure_psi = {30.5f, 30.5f, 27.5f, 27.5f};
    const auto advice = run.settled();
    ASSERT_EQ(advice.size(), 1u);
    EXPECT_EQ(advice[0].category, "Шины (Racing)");
    EXPECT_EQ(advice[0].topic, "Давление");
    EXPECT_EQ(advice[0].action, "Спустить");
    EXPECT_EQ(advice[0].headline, "Передние — давление: 30.5 psi (цель 27.5 psi)");
    EXPECT_EQ(advice[0].items[0].label, "FL");
    EXPECT_EQ(advice[0].items[0].unit, "psi");
}

TEST(EngineerPass, CompoundWordInThePressureCategory) {
    const struct {
        std::string compound;
        std::string category;
    } cases[] = {
        {"Street 90s", "Tyres (Street)"}, {"Wet", "Tyres (Wet)"}, {"Medium", "Tyres (Racing)"}};
    for (const auto& c : cases) {
        EngineerRun run;
        run.car.speed_kmh = 120.0f;
        run.car.tyre_pressure_psi = {30.0f, 27.5f, 27.0f, 27.0f};
        run.session.compound = c.compound;
        const auto advice = run.settled();
        ASSERT_EQ(advice.size(), 1u);
        EXPECT_EQ(advice[0].category, c.category);
    }
}

}  // namespace
}  // namespace korvane

namespace korvane {
namespace {

// Every finding these rules can make, in one pass.
EngineerRun everything_wrong() {
    EngineerRun run;
    run.state.car_class = CarClass::Gt3;
    run.state.capabilities.tyre_wear = true;
    run.state.capabilities.brake_wear = true;
    run.state.corner_samples = 100;
    run.state.stint_laps = 4;
    run.state.corner_spread = {18.0f, 1.0f, 8.0f, 8.0f};
    run.car.speed_kmh = 150.0f;
    run.car.tyre_pressure_psi = {24.0f, 31.0f, 27.5f, 27.5f};
    run.car.tyre_core_temp_c = {90.0f, 90.0f, 60.0f, 110.0f};
    run.car.tyre_wear = {80.0f, 92.0f, 100.0f, 100.0f};
    run.car.brake_pad_mm = {7.0f, 11.0f, 20.0f, 20.0f};
    run.car.brake_disc_mm = {32.0f, 32.0f, 28.0f, 32.0f};
    run.car.camber_rad = {-0.05f, 0.05f, 0.0f, 0.0f};
    return run;
}

// An English word of four letters or more left in a Russian text means a key
// the table lacks; the compound words are meant to stay.
bool has_english_word(const std::string& text) {
    std::size_t run = 0;
    std::string word;
    for (char c : text + ' ') {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            word += c;
            ++run;
            continue;
        }
        if (run >= 4 && word != "Racing") return true;
        run = 0;
        word.clear();
    }
    return false;
}

TEST(EngineerPass, EveryRussianTextIsTranslated) {
    EngineerRun run = everything_wrong();
    run.state.capabilities.tyre_edge_temps = true;
    run.car.tyre_temp_inner_c = run.car.tyre_temp_middle_c = run.car.tyre_temp_outer_c =
        run.car.tyre_core_temp_c;
    run.state.config.language = Language::Russian;
    const auto advice = run.settled();
    EXPECT_EQ(advice.size(), 11u);
    for (const Advice& a : advice) {
        for (const std::string* text :
             {&a.category, &a.topic, &a.headline, &a.action, &a.detail->why, &a.detail->what_it_did,
              &a.detail->check_next}) {
            EXPECT_FALSE(has_english_word(*text)) << *text;
        }
    }
}

}  // namespace
}  // namespace korvane
