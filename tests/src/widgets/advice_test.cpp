// The advice list, rows and card in headless frames.

#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <vector>

#include "ui/look.h"
#include "ui/motion.h"
#include "ui/testing/headless.h"
#include "widgets/advice_list.h"

namespace korvane::widgets {
namespace {

using ui::DrawRecord;

// Within one step per channel: simulated time is summed in floats.
::testing::AssertionResult near(ui::Rgba8 got, ui::Rgba8 want) {
    auto d = [](int a, int b) { return a > b ? a - b : b - a; };
    if (d(got.r, want.r) <= 1 && d(got.g, want.g) <= 1 && d(got.b, want.b) <= 1 && d(got.a, want.a) <= 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << int(got.r) << "," << int(got.g) << "," << int(got.b) << ","
                                         << int(got.a);
}

Advice finding(std::string headline, Severity severity, bool with_detail = true) {
    Advice a;
    a.category = "Tyres";
    a.topic = "pressure";
    a.headline = std::move(headline);
    a.action = "Raise the pressures";
    a.items = {{"FL", "psi", 27.1f, 27.5f}, {"FR", "psi", 27.0f, 27.5f}};
    a.score = 0.9f;
    a.severity = severity;
    if (with_detail) {
        a.detail = AdviceDetail{"the fronts run cold", "27.1 psi against 27.5", "", {27.1f, 27.0f, 27.2f}, 1};
    }
    return a;
}

TEST(AdviceList, EmptyListShowsTheCallersSentenceScaledWithTheText) {
    for (float scale : {1.0f, 1.2f}) {
        ui::testing::HeadlessUi ui;
        ui::active_look().text_scale = scale;
        ui.frame([] { advice_list({}, false, "nothing to say — the car is where it should be"); });
        auto texts = ui.texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->text, "nothing to say — the car is where it should be");
        EXPECT_NEAR(texts[0]->size, 14.0f * scale, 1e-4);
        EXPECT_EQ(texts[0]->colour, ui::current_theme().text);
    }
}

TEST(AdviceList, MarkersCardLinesAndDetailsOfEachRow) {
    ui::testing::HeadlessUi ui;
    std::vector<Advice> list = {finding("FRONTS COLD", Severity::Crit), finding("REAR LEFT HOT", Severity::Warn),
                                finding("PRESSURES CLOSE", Severity::Info, false)};
    auto draw = [&] { advice_list(list, true, "unused"); };
    ui.frame(draw);
    ui.frame(draw, 0.2f);  // past the appear time
    const DrawRecord* crit = ui.find_text("▲");
    const DrawRecord* warn = ui.find_text("●");
    const DrawRecord* info = ui.find_text("·");
    ASSERT_TRUE(crit && warn && info);
    EXPECT_EQ(crit->colour, ui::rgb(255, 50, 50));
    EXPECT_EQ(warn->colour, ui::rgb(255, 220, 50));
    EXPECT_EQ(info->colour, ui::rgb(0, 180, 255));
    EXPECT_LT(crit->rect.min.y, warn->rect.min.y);
    EXPECT_LT(warn->rect.min.y, info->rect.min.y);

    const DrawRecord* headline = ui.find_text("FRONTS COLD");
    ASSERT_NE(headline, nullptr);
    EXPECT_GT(headline->rect.min.x, crit->rect.max.x) << "the card stands beside the marker";
    EXPECT_FLOAT_EQ(headline->rect.min.y, crit->rect.min.y);
    EXPECT_EQ(headline->colour, ui::white);
    const DrawRecord* action = ui.find_text("»  Raise the pressures");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->colour, ui::faded(ui::rgb(255, 50, 50), 0.9f));
    const DrawRecord* value = ui.find_text("27.1 psi → 27.5 psi");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->colour, ui::look_accent());
    EXPECT_FLOAT_EQ(value->size, 11.0f);
    EXPECT_NE(ui.find_text("high confidence"), nullptr);

    // Details: WHY, WHAT IT DID and SEEN; the empty CHECK NEXT LAP is left out.
    EXPECT_NE(ui.find_text(std::string(11, ' ') + "WHY  "), nullptr);
    EXPECT_NE(ui.find_text("   WHAT IT DID  "), nullptr);
    EXPECT_EQ(ui.find_text("CHECK NEXT LAP  "), nullptr);
    EXPECT_NE(ui.find_text("across 3 readings"), nullptr);
    EXPECT_EQ(ui.find_text("          SEEN  ")->colour, (ui::Rgba8{0, 135, 191, 191}));
    // The finding without a detail shows none of it: two SEEN lines, not three.
    int seen = 0;
    for (const DrawRecord* t : ui.texts()) seen += t->text == "          SEEN  ";
    EXPECT_EQ(seen, 2);

    // 10 px between rows whatever the scale: the next marker is below the last card line.
    const DrawRecord* last_of_first = ui.find_text("across 3 readings");
    EXPECT_GE(warn->rect.min.y, last_of_first->rect.max.y + 10.0f);
}

TEST(AdviceList, DetailsOffShowsHeadlineActionItemsAndConfidenceOnly) {
    ui::testing::HeadlessUi ui;
    Advice a = finding("FRONTS COLD", Severity::Warn);
    ui.frame([&] { advice_row(0, a, false); });
    std::vector<std::string> texts;
    for (const DrawRecord* t : ui.texts()) texts.push_back(t->text);
    EXPECT_EQ(texts, (std::vector<std::string>{"●", "FRONTS COLD", "»  Raise the pressures", "FL",
                                               "27.1 psi → 27.5 psi", "FR", "27.0 psi → 27.5 psi",
                                               "medium confidence"}));
}

TEST(AdviceList, RowsFadeInOverTheMeterTimeItemsDoNot) {
    struct Case {
        bool motion;
        float strength, pace, seconds;
    };
    for (Case c : {Case{false, 0, 0, 0.18f}, Case{true, 0, 1.0f, 0.35f}, Case{true, 1.0f, 1.6f, 0.56f}}) {
        ui::testing::HeadlessUi ui;
        ui::motion_state().on = c.motion;
        ui::motion_state().strength = c.strength;
        ui::motion_state().pace = c.pace;
        Advice a = finding("FRONTS COLD", Severity::Crit);
        auto draw = [&] { advice_row(0, a, true); };
        ui.frame(draw);
        EXPECT_EQ(ui.find_text("▲")->colour.a, 0);
        EXPECT_EQ(ui.find_text("FRONTS COLD")->colour.a, 0);
        EXPECT_EQ(ui.find_text("»  Raise the pressures")->colour.a, 0);
        EXPECT_EQ(ui.find_text("27.1 psi → 27.5 psi")->colour, ui::look_accent()) << "items are not faded";
        ASSERT_NE(ui.find_text("medium confidence"), nullptr);
        EXPECT_EQ(ui.find_text("medium confidence")->colour, ui::current_theme().weak_text);
        ui.frame(draw, c.seconds / 2.0f);
        EXPECT_TRUE(near(ui.find_text("FRONTS COLD")->colour, ui::faded(ui::white, 0.5f))) << c.seconds;
        EXPECT_TRUE(near(ui.find_text("»  Raise the pressures")->colour, ui::faded(ui::rgb(255, 50, 50), 0.45f)));
        ui.frame(draw, c.seconds / 2.0f);
        EXPECT_EQ(ui.find_text("FRONTS COLD")->colour, ui::white) << c.seconds;
        EXPECT_EQ(ui.find_text("▲")->colour, ui::rgb(255, 50, 50));
    }
}

TEST(AdviceList, ARowIsKnownByWhatItIsAboutNotByItsNumbersOrPlace) {
    ui::testing::HeadlessUi ui;
    std::vector<Advice> list = {finding("FRONTS COLD: 74°C", Severity::Warn)};
    list[0].subject = "FRONTS";
    auto draw = [&] { advice_list(list, false, ""); };
    ui.frame(draw);
    ui.frame(draw, 0.3f);
    ASSERT_EQ(ui.find_text("FRONTS COLD: 74°C")->colour, ui::white);

    // The number in the headline changes with every reading: the row stays wholly shown.
    for (int reading = 0; reading < 30; ++reading) {
        list[0].headline = "FRONTS COLD: " + std::to_string(60 + reading % 15) + "°C";
        ui.frame(draw, 1.0f / 60.0f);
        ASSERT_EQ(ui.find_text(list[0].headline)->colour, ui::white) << reading;
    }

    // A new finding on top fades in; the one pushed down keeps its full strength.
    Advice brakes = finding("RR brakes cooking: 820°C", Severity::Crit);
    brakes.category = "Brakes";
    brakes.topic = "Overheat";
    brakes.subject = "RR";
    list.insert(list.begin(), brakes);
    ui.frame(draw, 0.01f);
    EXPECT_EQ(ui.find_text("RR brakes cooking: 820°C")->colour.a, 0);
    EXPECT_EQ(ui.find_text(list[1].headline)->colour, ui::white) << "moved to index 1: still shown";

    // The same topic about other wheels is another finding, and fades in.
    ui.frame(draw, 0.3f);
    list[0].subject = "FL";
    list[0].headline = "FL brakes cooking: 820°C";
    ui.frame(draw, 0.01f);
    EXPECT_EQ(ui.find_text("FL brakes cooking: 820°C")->colour.a, 0);

    // Two rows about one thing in one list keep apart: the second fades in on its own.
    ui.frame(draw, 0.3f);
    list.push_back(list[1]);
    list.back().headline = "FRONTS COLD again";
    ui.frame(draw, 0.01f);
    EXPECT_EQ(ui.find_text(list[1].headline)->colour, ui::white);
    EXPECT_EQ(ui.find_text("FRONTS COLD again")->colour.a, 0);
}

}  // namespace
}  // namespace korvane::widgets
