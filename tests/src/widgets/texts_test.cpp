// The pure texts, widths and colours of the widgets.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "ui/look.h"
#include "ui/testing/headless.h"
#include "widgets/advice_card.h"
#include "widgets/advice_list.h"
#include "widgets/button.h"
#include "widgets/key_value.h"
#include "widgets/meters.h"
#include "widgets/readouts.h"

namespace korvane::widgets {
namespace {

TEST(LapTimeText, MinutesAndZeroPaddedSeconds) {
    struct Case {
        std::int32_t ms;
        const char* want;
    };
    const Case cases[] = {
        {0, "—"},           {-5, "—"},          {1, "0:00.001"},       {59999, "0:59.999"},
        {60000, "1:00.000"}, {65123, "1:05.123"}, {83456, "1:23.456"},   {600000, "10:00.000"},
        {3600000, "60:00.000"},
    };
    for (const Case& c : cases) EXPECT_EQ(lap_time_text(c.ms), c.want) << c.ms;
}

TEST(PaceHistory, HyphenForNoTimeSignedDifferenceAndBarColour) {
    ui::testing::HeadlessUi ui;
    EXPECT_EQ(pace_lap_time_text(0), "-");
    EXPECT_EQ(pace_lap_time_text(-3), "-");
    EXPECT_EQ(pace_bar_text(84012, 0.56f), "1:24.012  +0.56");
    EXPECT_EQ(pace_bar_text(83456, 0.0f), "1:23.456  +0.00");
    EXPECT_EQ(pace_bar_text(0, -1.25f), "-  -1.25");
    EXPECT_EQ(pace_bar_colour(true, 0.0f), ui::look_good());
    EXPECT_EQ(pace_bar_colour(true, 0.0009f), ui::look_good());
    EXPECT_EQ(pace_bar_colour(true, 0.001f), ui::look_accent());
    EXPECT_EQ(pace_bar_colour(false, 0.0f), ui::look_warning());
    EXPECT_EQ(pace_bar_colour(false, 3.0f), ui::look_warning());
}

TEST(StatReadout, OneDecimalCutDownColouredByTheValueItself) {
    ui::testing::HeadlessUi ui;
    // Cut down, never rounded up: 1.95 laps of fuel is not two.
    EXPECT_EQ(stat_readout_text(1.95f), "1.9 laps");
    EXPECT_EQ(laps_colour(1.95f), ui::look_alarm());
    EXPECT_EQ(stat_readout_text(4.99f), "4.9 laps");
    EXPECT_EQ(stat_readout_text(2.0f), "2.0 laps");
    EXPECT_EQ(laps_colour(4.99f), ui::look_warning());
    EXPECT_EQ(laps_colour(5.0f), ui::look_good());
    EXPECT_EQ(stat_readout_text(std::nullopt), "not enough laps yet");
    EXPECT_EQ(more_laps_word(1.4f), "more lap");
    EXPECT_EQ(more_laps_word(1.0f), "more lap");
    EXPECT_EQ(more_laps_word(0.0f), "more laps");
    EXPECT_EQ(more_laps_word(1.5f), "more laps");
    EXPECT_EQ(more_laps_word(7.0f), "more laps");
    // A look with its own alarm colour colours the readout with it.
    ui::active_look().present = true;
    ui::active_look().alarm = 0xaa0011;
    EXPECT_EQ(laps_colour(0.5f), ui::rgb(0xaa, 0x00, 0x11));
}

TEST(PercentMeter, NoDecimalsHalvesToEven) {
    EXPECT_EQ(percent_text(45.4f), "45 %");
    EXPECT_EQ(percent_text(44.5f), "44 %");
    EXPECT_EQ(percent_text(45.5f), "46 %");
    EXPECT_EQ(percent_text(100.0f), "100 %");
}

TEST(Button, WidthCountsCharactersNotBytes) {
    EXPECT_FLOAT_EQ(button_width("ÉÀ"), 8.2f * 2 + 26);
    EXPECT_FLOAT_EQ(button_width(""), 26.0f);
    EXPECT_FLOAT_EQ(button_width("SAVE"), 8.2f * 4 + 26);
    EXPECT_EQ(character_count("—▲✅"), 3u);
}

TEST(TintedCard, AccentAtATenthAndAHalf) {
    TintedCardColours c = tinted_card_colours(ui::rgb(255, 176, 46));
    EXPECT_EQ(c.fill, (ui::Rgba8{26, 18, 5, 26}));
    EXPECT_EQ(c.edge, (ui::Rgba8{128, 88, 23, 128}));
    TintedCardColours builtin = tinted_card_colours(ui::builtin_accent);
    EXPECT_EQ(builtin.fill, (ui::Rgba8{0, 18, 26, 26}));
    EXPECT_EQ(builtin.edge, (ui::Rgba8{0, 90, 128, 128}));
}

Advice with_readings(std::vector<float> readings, std::uint32_t weight, float score = 0.0f) {
    Advice a;
    a.score = score;
    a.detail = AdviceDetail{"why", "did", "next", std::move(readings), weight};
    return a;
}

TEST(AdviceCard, ConfidenceWords) {
    struct Case {
        const char* name;
        Advice finding;
        std::string_view want;
    };
    Advice no_detail_high;
    no_detail_high.score = 0.9f;
    Advice no_detail_medium;
    no_detail_medium.score = 0.7f;
    Advice no_detail_low;
    no_detail_low.score = 0.69f;
    const Case cases[] = {
        {"score 0.9 without detail", no_detail_high, confidence_high},
        {"score 0.7 without detail", no_detail_medium, confidence_medium},
        {"score below 0.7", no_detail_low, confidence_low},
        {"detail without readings follows the score", with_readings({}, 0, 0.95f), confidence_high},
        {"one reading", with_readings({27.0f}, 40, 1.0f), confidence_low},
        {"two readings, weight 1", with_readings({29.1f, 29.5f}, 1), confidence_low},
        {"two readings, weight 30", with_readings({29.1f, 29.5f}, 30), confidence_high},
        {"three readings, weight 1", with_readings({10.0f, 12.0f, 14.0f}, 1), confidence_medium},
        {"three readings, weight 40", with_readings({10.0f, 12.0f, 14.0f}, 40), confidence_high},
        {"mean 0.5, spread 3", with_readings({2.0f, -1.0f}, 30), confidence_low},
        {"mean zero", with_readings({0.0f, 0.0f}, 30), confidence_low},
        {"four readings spread 0.4", with_readings({6.0f, 14.0f, 6.0f, 14.0f}, 1), confidence_medium},
    };
    for (const Case& c : cases) EXPECT_EQ(confidence_word(c.finding), c.want) << c.name;
}

TEST(AdviceCard, ItemSeenAndHeadingTexts) {
    EXPECT_EQ(advice_item_value_text({"FL", "psi", 27.1f, 27.5f}), "27.1 psi → 27.5 psi");
    EXPECT_EQ(advice_item_value_text({"Need", "L", 3.0f, 12.345f}), "3.00 L → 12.35 L");
    // A pressure item is written to its unit's digits, as the headline writes it.
    EXPECT_EQ(advice_item_value_text({"FL", "bar", 1.99948f, 1.9f}), "2.00 bar → 1.90 bar");
    EXPECT_EQ(advice_item_value_text({"FL", "kPa", 199.96f, 189.6f}), "200.0 kPa → 189.6 kPa");
    EXPECT_EQ(seen_text(1), "from one reading");
    EXPECT_EQ(seen_text(3), "across 3 readings");
    EXPECT_EQ(seen_text(0), "");
    EXPECT_EQ(section_heading_text("CHECK NEXT LAP"), "CHECK NEXT LAP  ");
    EXPECT_EQ(section_heading_text("WHY"), std::string(11, ' ') + "WHY  ");
    EXPECT_EQ(section_heading_text("SEEN").size(), 16u);
}

TEST(AdviceList, SeverityMarkersAndColours) {
    ui::testing::HeadlessUi ui;
    EXPECT_EQ(severity_marker(Severity::Info), "·");
    EXPECT_EQ(severity_marker(Severity::Warn), "●");
    EXPECT_EQ(severity_marker(Severity::Crit), "▲");
    EXPECT_EQ(severity_marker(static_cast<Severity>(7)), "▲");
    EXPECT_EQ(severity_colour(Severity::Info), ui::rgb(0, 180, 255));
    EXPECT_EQ(severity_colour(Severity::Warn), ui::rgb(255, 220, 50));
    EXPECT_EQ(severity_colour(Severity::Crit), ui::rgb(255, 50, 50));
    EXPECT_EQ(severity_colour(static_cast<Severity>(9)), ui::rgb(255, 50, 50));
    ui::active_look().present = true;
    ui::active_look().alarm = 0xcc2200;
    EXPECT_EQ(severity_colour(Severity::Crit), ui::rgb(0xcc, 0x22, 0x00));
}

}  // namespace
}  // namespace korvane::widgets
