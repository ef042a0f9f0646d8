// What the SETUP screen shows, without a window.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "games/registry.h"
#include "screens/setup/setup_figures.h"

namespace korvane {
namespace {

TEST(StatusTextOr, TrimsUnicodeWhiteSpaceAndFallsBackWhenNothingIsLeft) {
    struct Case {
        std::string status;
        std::string shown;
    };
    const Case cases[] = {
        {"", "fallback"},
        {"    ", "fallback"},
        {"\t\n\v\f\r ", "fallback"},
        {"\u00a0\u2003\u3000\u0085", "fallback"},
        {"  Fetch failed: HTTP status 404 Not Found \n", "Fetch failed: HTTP status 404 Not Found"},
        {"\u00a0two  words\u2003", "two  words"},
        {"✅ SAVED to ks_a!", "✅ SAVED to ks_a!"},
        {"\xff ", "\xff"},  // a broken byte is no white space and stays
    };
    for (const Case& c : cases) EXPECT_EQ(status_text_or(c.status, "fallback"), c.shown) << c.status;
}

TEST(SetupDetailRows, SevenRowsWithoutAuthorCreditsAndNotesAndTheNumbersAsTheyAre) {
    CarSetup s;
    s.name = "quali";
    s.car_id = "ks_a";
    s.source = "Generic";
    s.fuel = 30;
    s.pressure_lf = 26, s.pressure_rf = 26, s.pressure_lr = 25, s.pressure_rr = 25;
    s.brake_bias = 58;
    s.engine_limiter = 100;
    std::vector<std::pair<std::string, std::string>> shown;
    for (const SetupDetailRow& r : setup_detail_rows(s)) shown.emplace_back(r.caption, r.value);
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{{"NAME", "quali"},
                                                                       {"CAR", "ks_a"},
                                                                       {"SOURCE", "Generic"},
                                                                       {"FUEL", "30 L"},
                                                                       {"PRESSURES", "26.0 / 26.0 / 25.0 / 25.0 psi"},
                                                                       {"BRAKE BIAS", "58 %"},
                                                                       {"LIMITER", "100 %"}}));
    EXPECT_EQ(setup_pressures_text(s, PressureUnit::Bar), "1.79 / 1.79 / 1.72 / 1.72 bar");
    EXPECT_EQ(setup_pressures_text(s, PressureUnit::Kpa), "179.3 / 179.3 / 172.4 / 172.4 kPa");

    s.author = "Jo", s.credits = "thanks", s.notes = "dry only";
    s.path = "/docs/Assetto Corsa/setups/ks_a/generic/quali.ini";
    s.engine_limiter = 4294967295u;
    const std::vector<SetupDetailRow> all = setup_detail_rows(s);
    ASSERT_EQ(all.size(), 11u);
    EXPECT_EQ(all[3].caption, "AUTHOR");
    EXPECT_EQ(all[4].caption, "CREDITS");
    EXPECT_EQ(all[5].caption, "FILE");
    EXPECT_EQ(all[5].value, "quali.ini");
    EXPECT_EQ(all[9].value, "4294967295 %") << "no grouping";
    EXPECT_EQ(all[10].caption, "NOTES");
    EXPECT_TRUE(all[10].note);
}

TEST(SetupCloudFigures, CarRowsAndThePreviewOfTheRealFolderAndFile) {
    EXPECT_EQ(cloud_car_label({"car_a", 12, {}}), "car_a  (12)");
    const std::vector<ManifestItem> manifest{{"car_a", 1, {}}, {"car_b", 2, {}}};
    EXPECT_EQ(cloud_car_at(manifest, 1), "car_b");
    EXPECT_EQ(cloud_car_at(manifest, 2), "unknown");

    const InstallPlan plan{"car_b", "/docs/Assetto Corsa/setups/car_b/downloaded", "Jo_Race__Wet.ini"};
    EXPECT_EQ(install_preview(plan), "writes \"Jo_Race__Wet.ini\" into /docs/Assetto Corsa/setups/car_b/downloaded");
    EXPECT_EQ(other_car_note("car_b", ""), std::nullopt);
    EXPECT_EQ(other_car_note("car_b", "car_b"), std::nullopt);
    EXPECT_EQ(other_car_note("car_b", "demo_gt3"),
              "this setup is for car_b, not demo_gt3 being driven: it lists among car_b's setups");
}

TEST(SetupCloudFigures, TheCarsListSaysWhyTheCloudIsMissingAndWhenItTriesAgain) {
    const Clock::time_point now{std::chrono::seconds(100)};
    EXPECT_EQ(cars_status(std::nullopt, "", now).text, "reaching the setup cloud…");
    EXPECT_FALSE(cars_status(std::nullopt, "", now).failed);
    EXPECT_TRUE(cars_status(std::nullopt, "Fetch failed: HTTP status 404 Not Found", now).failed);
    const ManifestFailure refused{"Network error: Couldn't connect to server", now + std::chrono::milliseconds(7200), 3};
    const CarsStatus s = cars_status(refused, "", now);
    EXPECT_TRUE(s.failed);
    EXPECT_EQ(s.text, "the setup cloud's list of cars could not be fetched — Network error: Couldn't connect to server");
    EXPECT_EQ(s.next_try, "trying again in 8 s") << "whole seconds, rounded up";
    EXPECT_EQ(cars_status(refused, "", now + std::chrono::seconds(8)).next_try, "trying again now…");

    for (const char* failure : {"Err: Car mismatch! (a != b)", "  Fetch failed: Network error: x"})
        EXPECT_TRUE(is_failure_status(failure)) << failure;
    for (const char* fine : {"✅ SAVED to ks_a!", "choose a car on the left", ""})
        EXPECT_FALSE(is_failure_status(fine)) << fine;
}

TEST(SetupOnDiskFigures, WithoutACarTheCarsWithSetupsAreNamed) {
    SetupsFolderView view;
    view.looked = true;
    EXPECT_EQ(no_car_text(view), "no car yet — start a session");
    view.cars = {"ks_mazda_mx5_cup"};
    EXPECT_EQ(no_car_text(view),
              "no car yet — setups of ks_mazda_mx5_cup are on disk, and show here once a session in that car starts");
    view.cars = {"a", "b"};
    EXPECT_TRUE(no_car_text(view).starts_with("no car yet — setups of a and b are on disk"));
    view.cars = {"a", "b", "c", "d", "e", "f"};
    EXPECT_TRUE(no_car_text(view).starts_with("no car yet — setups of a, b, c, d and 2 more are on disk"));
}

TEST(GameKeepsSetups, TheReadingsWordOverridesTheRow) {
    const GameInfo& ac = game_or_assetto_corsa("assetto_corsa");
    const GameInfo& acc = game_or_assetto_corsa("assetto_corsa_competizione");
    ASSERT_NE(&ac, &acc);
    EXPECT_TRUE(game_keeps_setups(std::nullopt, ac));
    EXPECT_FALSE(game_keeps_setups(std::nullopt, acc));
    EXPECT_FALSE(game_keeps_setups(false, ac));
    EXPECT_TRUE(game_keeps_setups(true, acc));
    EXPECT_TRUE(no_setups_sentence(acc.display_name).starts_with("Assetto Corsa Competizione does not publish"));
}

}  // namespace
}  // namespace korvane
