#include "engineer/live_advice.h"

#include <gtest/gtest.h>

#include <tuple>

namespace korvane {
namespace {

Advice finding(std::string category, std::string topic, std::string headline = "") {
    Advice a;
    a.category = std::move(category);
    a.topic = std::move(topic);
    a.headline = std::move(headline);
    return a;
}

std::vector<std::string> headlines(const std::vector<Advice>& list) {
    std::vector<std::string> out;
    for (const auto& a : list) out.push_back(a.headline);
    return out;
}

TEST(LiveAdvice, FirstPublishedOnceTheFindingHasLastedTwoAndAHalfSeconds) {
    LiveAdviceTable table;
    int first_shown = -1;
    for (int reading = 0; reading < 200 && first_shown < 0; ++reading) {
        if (!table.step({finding("Tyres", "Cold", "cold")}, 16).empty()) first_shown = reading;
    }
    // Produced from reading 0 on: 157 intervals of 16 ms later is the first at 2.5 s or more.
    EXPECT_EQ(first_shown, 157);
}

TEST(LiveAdvice, AGapBeforeShowingStartsTheWaitAgain) {
    LiveAdviceTable table;
    for (int i = 0; i < 100; ++i) table.step({finding("Tyres", "Cold")}, 16);
    table.step({}, 16);  // one reading without it
    int shown_after = -1;
    for (int i = 0; i < 200 && shown_after < 0; ++i)
        if (!table.step({finding("Tyres", "Cold")}, 16).empty()) shown_after = i;
    EXPECT_EQ(shown_after, 157);
}

TEST(LiveAdvice, AShownFindingIsHeldFourSecondsThenDropped) {
    LiveAdviceTable table;
    for (int i = 0; i < 160; ++i) table.step({finding("Brakes", "Hot", "hot")}, 16);
    ASSERT_EQ(headlines(table.step({finding("Brakes", "Hot", "hot")}, 16)), std::vector<std::string>{"hot"});

    // 4.0 s is 250 readings; held on the 250th, gone on the 251st.
    for (int i = 1; i <= 249; ++i) ASSERT_EQ(table.step({}, 16).size(), 1u) << i;
    EXPECT_EQ(headlines(table.step({}, 16)), std::vector<std::string>{"hot"});
    EXPECT_TRUE(table.step({}, 16).empty());
    EXPECT_EQ(table.size(), 0u);
}

TEST(LiveAdvice, AShownFindingThatReturnsWithinTheHoldIsPublishedAtOnceWithItsNewText) {
    LiveAdviceTable table;
    for (int i = 0; i < 160; ++i) table.step({finding("Brakes", "Hot", "old")}, 16);
    for (int i = 0; i < 100; ++i) table.step({}, 16);
    EXPECT_EQ(headlines(table.step({finding("Brakes", "Hot", "new")}, 16)), std::vector<std::string>{"new"});
}

TEST(LiveAdvice, OneEntryPerCategoryAndTopicTheLaterFindingWinning) {
    LiveAdviceTable table;
    std::vector<Advice> out;
    for (int i = 0; i < 160; ++i)
        out = table.step({finding("Tyres", "Pressure", "inflate"), finding("Tyres", "Wear", "wear"),
                          finding("Tyres", "Pressure", "deflate")},
                         16);
    EXPECT_EQ(table.size(), 2u);
    // Published by the position of the last finding of each key: wear at 1, pressure at 2.
    EXPECT_EQ(headlines(out), (std::vector<std::string>{"wear", "deflate"}));
}

// The published list is written over from reading to reading: each finding must come out
// whole, whatever list the reading before left there.
TEST(LiveAdvice, APublishedFindingCarriesOnlyItsOwnFieldsWhenTheListChanges) {
    Advice pressure = finding("Tyres", "Pressure", "FL/FR pressure: 25.6 psi (target 27.5 psi)");
    pressure.subject = "FRONT";
    pressure.items = {{"FL", "psi", 25.6f, 27.5f}, {"FR", "psi", 25.7f, 27.5f}};
    pressure.detail = AdviceDetail{"not enough heat", "FL/FR 25.6 psi", "two laps at pace", {-1.9f, -1.8f}, 1};
    const Advice fuel = finding("Strategy", "Fuel", "FUEL LOW");

    LiveAdviceTable table;
    for (int i = 0; i < 160; ++i) table.step({pressure, fuel}, 16);
    // Each published finding as (headline, subject, items, has detail).
    const auto rows = [](const std::vector<Advice>& list) {
        std::vector<std::tuple<std::string, std::string, std::size_t, bool>> out;
        for (const Advice& a : list) out.emplace_back(a.headline, a.subject, a.items.size(), a.detail.has_value());
        return out;
    };
    const struct {
        std::vector<Advice> findings;
        std::vector<std::tuple<std::string, std::string, std::size_t, bool>> published;
    } steps[] = {
        {{pressure, fuel}, {{pressure.headline, "FRONT", 2, true}, {"FUEL LOW", "", 0, false}}},
        {{fuel, pressure}, {{"FUEL LOW", "", 0, false}, {pressure.headline, "FRONT", 2, true}}},
        {{fuel}, {{"FUEL LOW", "", 0, false}, {pressure.headline, "FRONT", 2, true}}},  // held
        {{finding("Strategy", "Fuel", "FUEL OK")}, {{"FUEL OK", "", 0, false}, {pressure.headline, "FRONT", 2, true}}},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i)
        EXPECT_EQ(rows(table.step(steps[i].findings, 16)), steps[i].published) << "step " << i;
    for (int i = 0; i < 250; ++i) table.step({finding("Strategy", "Fuel", "FUEL OK")}, 16);
    const std::vector<Advice>& last = table.step({finding("Strategy", "Fuel", "FUEL OK")}, 16);
    EXPECT_EQ(rows(last), (std::vector<std::tuple<std::string, std::string, std::size_t, bool>>{{"FUEL OK", "", 0, false}}));
}

TEST(LiveAdvice, TheVersionsAFindingReplacesAreHandedBackUpToTheBound) {
    LiveAdviceTable table;
    std::vector<Advice> findings;
    for (std::size_t i = 0; i < k_spare_findings + 2; ++i)
        findings.push_back(finding("Tyres", "topic " + std::to_string(i), "first " + std::to_string(i)));
    std::vector<Advice> spares;
    table.step(findings, 16, &spares);
    EXPECT_TRUE(spares.empty());  // new entries replace nothing

    for (Advice& f : findings) f.headline.replace(0, 5, "later");
    for (int i = 0; i < 160; ++i) {
        spares.clear();
        table.step(findings, 16, &spares);
    }
    ASSERT_EQ(spares.size(), k_spare_findings);
    EXPECT_EQ(spares.front().headline, "later 0");  // the reading before's version
    const std::vector<Advice>& shown = table.step(findings, 16, &spares);
    ASSERT_EQ(shown.size(), findings.size());
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i].headline, "later " + std::to_string(i));
}

TEST(LiveAdvice, TheClockCountsIntervalsAndTakesAZeroRateAsOneMillisecond) {
    LiveAdviceTable table;
    table.step({}, 0);
    table.step({}, 0);
    EXPECT_FLOAT_EQ(table.now(), 0.002f);
}

TEST(LiveAdvice, UpdateHandsOutAShownEntryEvenWhenNotProducedNow) {
    LiveAdviceEntry entry{finding("A", "B", "x"), 3, 0.0f, 1.0f, false};
    EXPECT_FALSE(update_live_advice(3.0f, 2.5f, entry).has_value());  // not produced by this reading
    EXPECT_FALSE(update_live_advice(1.0f, 2.5f, entry).has_value());  // produced, too young
    entry.last_seen = 2.5f;
    auto pair = update_live_advice(2.5f, 2.5f, entry);
    ASSERT_TRUE(pair.has_value());
    EXPECT_EQ(pair->first, 3u);
    EXPECT_TRUE(entry.shown);
    EXPECT_TRUE(update_live_advice(9.0f, 2.5f, entry).has_value());
}

}  // namespace
}  // namespace korvane
