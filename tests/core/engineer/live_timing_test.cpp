// Readings stepped through the session work's upkeep, the engineer pass and the live
// advice table, as the source thread runs them every 16 ms.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/clock.h"
#include "engineer/engineer.h"
#include "engineer/live_advice.h"
#include "live/engineer_upkeep.h"

namespace korvane {
namespace {

struct SourceThread {
    FakeClock clock;
    EngineerState state = make_engineer_state(default_config());
    UpkeepMemory memory;
    LiveAdviceTable table;
    Reading reading;
    std::vector<Advice> raw;  // the pass's output of the last reading
    int count = 0;

    SourceThread() {
        reading.car.speed_kmh = 150.0f;
        reading.car.throttle = 1.0f;
        reading.car.suspension_travel = {0.05f, 0.05f, 0.05f, 0.05f};
    }

    std::vector<Advice> step() {
        clock.advance_ms(16);
        run_engineer_upkeep(state, memory, reading, count == 0, std::nullopt);
        ++count;
        raw = run_engineer(state, reading.car, reading.session, clock);
        return table.step(raw, state.config.update_rate);
    }

    // Steps until something is published; answers the reading's number, 0 if never.
    int first_published(int limit) {
        while (count < limit) {
            if (!step().empty()) return count;
        }
        return 0;
    }
};

TEST(LiveTiming, ShownAfterTheDebouncePlusTwoAndAHalfSecondsAndHeldFourAfter) {
    SourceThread source;
    source.reading.car.brake_temp_c = {850.0f, 0.0f, 0.0f, 0.0f};  // no class: 800 °C limit

    // Reading 1 starts the debounce; reading 64 is the first a second later (1008 ms).
    int produced = 0;
    while (source.count < 64) {
        source.step();
        if (!source.raw.empty() && produced == 0) produced = source.count;
    }
    EXPECT_EQ(produced, 64);

    // Then 2.5 s of unbroken findings: 157 readings of 16 ms (2.512 s).
    EXPECT_EQ(source.first_published(400), 64 + 157);
    const std::vector<Advice> shown = source.step();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].headline, "FL brakes cooking: 850°C");

    // Cooled: the pass stops at once, the last version stays published for 4 s.
    source.reading.car.brake_temp_c = {700.0f, 0.0f, 0.0f, 0.0f};
    const int last_produced = source.count;
    int vanished = 0;
    while (source.count < last_produced + 400) {
        const auto published = source.step();
        EXPECT_TRUE(source.raw.empty());
        if (published.empty()) {
            vanished = source.count;
            break;
        }
        EXPECT_EQ(published[0].headline, "FL brakes cooking: 850°C");
    }
    EXPECT_EQ(vanished, last_produced + 251);  // 250 readings are exactly 4.0 s: still held
    EXPECT_EQ(source.table.size(), 0u);
}

TEST(LiveTiming, OneEntryPerCategoryAndTopic) {
    SourceThread source;
    source.reading.car.tyre_pressure_psi = {24.0f, 31.0f, 27.5f, 27.5f};  // inflate and deflate
    source.reading.car.brake_temp_c = {850.0f, 0.0f, 0.0f, 0.0f};

    ASSERT_GT(source.first_published(400), 0);
    const std::vector<Advice> published = source.step();

    std::vector<std::string> pressure_headlines;
    for (const Advice& a : source.raw)
        if (a.topic == "Pressure") pressure_headlines.push_back(a.headline);
    ASSERT_EQ(pressure_headlines.size(), 2u);

    EXPECT_EQ(source.table.size(), 2u);
    ASSERT_EQ(published.size(), 2u);
    EXPECT_EQ(published[0].topic, "Overheat");  // in the engineer's order: critical first
    EXPECT_EQ(published[1].topic, "Pressure");
    EXPECT_EQ(published[1].headline, pressure_headlines.back());  // the later one wins
}

bool has_topic(const std::vector<Advice>& advice, std::string_view topic) {
    for (const Advice& a : advice)
        if (a.topic == topic) return true;
    return false;
}

// The lock counts only grow until the window closes; the reading that closes it sees 0.
TEST(LiveTiming, ABiasFindingLastsUntilTheWindowCloses) {
    SourceThread source;
    source.reading.car.brake = 0.5f;
    source.reading.car.wheel_slip = {0.3f, 0.0f, 0.0f, 0.0f};
    std::vector<int> produced;
    while (source.count < 640) {
        source.step();
        if (has_topic(source.raw, "Bias")) produced.push_back(source.count);
    }
    ASSERT_FALSE(produced.empty());
    EXPECT_EQ(produced.front(), 21);  // 21 frames of front lock against none
    EXPECT_EQ(produced[579], 600);    // every reading up to the window's end
    EXPECT_EQ(produced[580], 622);    // reading 601 closed the window
}

// A 45-frame over-rotation run is dropped when the car slows, so the next run starts
// from nothing rather than adding to it.
TEST(LiveTiming, AShortOverRotationRunDoesNotMergeWithTheNext) {
    const auto scrubbing = [](int first_run) {
        SourceThread source;
        source.reading.car.speed_kmh = 100.0f;
        source.reading.car.steer_angle = 0.3f;
        source.reading.car.wheel_slip = {0.3f, 0.0f, 0.0f, 0.0f};
        bool reported = false;
        const auto step = [&] {
            source.step();
            reported = reported || has_topic(source.raw, "Overdriving");
        };
        for (int i = 0; i < first_run; ++i) step();
        source.reading.car.speed_kmh = 30.0f;
        step();
        source.reading.car.speed_kmh = 100.0f;
        for (int i = 0; i < 100; ++i) {
            step();
            if (i == 9) source.reading.car.steer_angle = 0.0f;  // a second run of 10
        }
        return reported;
    };
    EXPECT_FALSE(scrubbing(45));
    EXPECT_TRUE(scrubbing(46));  // kept through the slow reading, reported a second on
}

// A source thread left running for days: the clock still moves by one reading.
TEST(LiveTiming, TheClockKeepsAdvancingAfterDaysOfReadings) {
    LiveAdviceTable table;
    Advice finding;
    finding.category = "Brakes";
    finding.topic = "Overheat";
    const std::uint64_t days = 4ull * 24 * 3600 * 1000 / 16;
    for (std::uint64_t i = 0; i < days; ++i) table.step({}, 16);
    const double before = table.now();
    EXPECT_NEAR(before, 4.0 * 24 * 3600, 1e-6);
    table.step({finding}, 16);
    EXPECT_GT(table.now(), before);
    int readings = 1;
    while (table.step({finding}, 16).empty() && readings < 1000) ++readings;
    EXPECT_EQ(readings, 157);
}

}  // namespace
}  // namespace korvane
