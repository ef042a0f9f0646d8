#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/callout_choice.h"
#include "app/status_line.h"
#include "app/tab_fit.h"

namespace korvane {
namespace {

Advice finding(Severity s, float score) {
    Advice a;
    a.severity = s;
    a.score = score;
    return a;
}

TEST(Callout, WorstAdmittedFindingTheLaterOfEquals) {
    const std::vector<Advice> three = {finding(Severity::Warn, 0.9f), finding(Severity::Crit, 0.4f),
                                       finding(Severity::Crit, 0.4f)};
    EXPECT_EQ(choose_callout(three, CalloutWhen::Worth), 2u);
    EXPECT_EQ(choose_callout(three, CalloutWhen::Serious), 2u);

    const std::vector<Advice> warnings = {finding(Severity::Warn, 0.9f), finding(Severity::Info, 1.0f)};
    EXPECT_EQ(choose_callout(warnings, CalloutWhen::Serious), std::nullopt);
    EXPECT_EQ(choose_callout(warnings, CalloutWhen::Worth), 0u);
    EXPECT_EQ(choose_callout(warnings, CalloutWhen::Everything), 0u);  // severity before score

    const std::vector<Advice> infos = {finding(Severity::Info, 0.2f), finding(Severity::Info, 0.7f),
                                       finding(Severity::Info, 0.1f)};
    EXPECT_EQ(choose_callout(infos, CalloutWhen::Worth), std::nullopt);
    EXPECT_EQ(choose_callout(infos, CalloutWhen::Everything), 1u);
    EXPECT_EQ(choose_callout({}, CalloutWhen::Everything), std::nullopt);
}

TEST(Callout, ScoresCompareInTheTotalOrderOfFloats) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Advice> with_nan = {finding(Severity::Warn, nan), finding(Severity::Warn, 1.0f)};
    EXPECT_EQ(choose_callout(with_nan, CalloutWhen::Worth), 0u);  // +NaN sorts above every number
    const std::vector<Advice> zeros = {finding(Severity::Warn, 0.0f), finding(Severity::Warn, -0.0f)};
    EXPECT_EQ(choose_callout(zeros, CalloutWhen::Worth), 0u);  // +0 above −0
}

TEST(StatusLine, DetailsOnlyWhenThereIsSomethingToSay) {
    EXPECT_TRUE(status_details(StatusSnapshot{}).empty());

    StatusSnapshot s;
    s.panel_mapping_problem = "no shared folder";
    s.sharing_status = NotSharing{"no address"};
    s.quiet_for = std::chrono::milliseconds(12700);
    const auto pieces = status_details(s);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].text, "· the panel's mapping: no shared folder");
    EXPECT_EQ(pieces[0].colour, StatusColour::Warning);
    EXPECT_EQ(pieces[1].text, "· not sharing: no address");
    EXPECT_EQ(pieces[1].colour, StatusColour::Alarm);
    EXPECT_EQ(pieces[2].text, "· the game has published nothing new for 13 s");
}

TEST(StatusLine, WatchingTexts) {
    StatusSnapshot s;
    s.watched_name = "Ana";  // known, but this copy does not listen: nothing shown
    EXPECT_TRUE(status_details(s).empty());

    s.listen_address = "0.0.0.0:9001";
    s.watched_name.reset();
    EXPECT_EQ(status_details(s).at(0).text, "· listening on 0.0.0.0:9001");
    EXPECT_EQ(status_details(s).at(0).colour, StatusColour::Grey);
    s.watched_name = "Ana";
    EXPECT_EQ(status_details(s).at(0).text, "· these are Ana's numbers");
    EXPECT_EQ(status_details(s).at(0).colour, StatusColour::Good);
    s.watched_quiet = true;
    EXPECT_EQ(status_details(s).at(0).text, "· nothing from Ana");

    StatusSnapshot sharing;
    sharing.sharing_status = SharingTo{"192.0.2.7:9001"};
    EXPECT_EQ(status_details(sharing).at(0).text, "· sharing to 192.0.2.7:9001");
}

TEST(TabFit, RoomyTightThenSmaller) {
    // Eleven tabs whose titles take 700 px at 14 px.
    EXPECT_EQ(fit_screen_tabs(1200, 700, 11, 14).extra_width, 20.0f);
    const TabFit tight = fit_screen_tabs(900, 700, 11, 14);
    EXPECT_EQ(tight.extra_width, 7.0f);
    EXPECT_EQ(tight.font_size, 14.0f);
    const TabFit narrow = fit_screen_tabs(600, 700, 11, 14);
    EXPECT_EQ(narrow.extra_width, 7.0f);
    EXPECT_NEAR(narrow.font_size, 14.0f * (592 - 77) / 700.0f, 1e-4f);
    EXPECT_EQ(fit_screen_tabs(200, 700, 11, 14).font_size, 9.0f);
}

}  // namespace
}  // namespace korvane
