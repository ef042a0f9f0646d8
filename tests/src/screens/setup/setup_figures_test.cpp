// What the SETUP screen shows, without a window.

#include <gtest/gtest.h>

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
                                                                       {"PRESSURES", "26 / 26 / 25 / 25"},
                                                                       {"BRAKE BIAS", "58 %"},
                                                                       {"LIMITER", "100 rpm"}}));

    s.author = "Jo", s.credits = "thanks", s.notes = "dry only";
    s.engine_limiter = 4294967295u;
    const std::vector<SetupDetailRow> all = setup_detail_rows(s);
    ASSERT_EQ(all.size(), 10u);
    EXPECT_EQ(all[3].caption, "AUTHOR");
    EXPECT_EQ(all[4].caption, "CREDITS");
    EXPECT_EQ(all[8].value, "4294967295 rpm") << "no grouping";
    EXPECT_EQ(all[9].caption, "NOTES");
    EXPECT_TRUE(all[9].note);
}

TEST(SetupCloudFigures, CarRowsTargetCarAndThePreviewOfTheRealFileName) {
    EXPECT_EQ(cloud_car_label({"car_a", 12, {}}), "car_a  (12)");
    const std::vector<ManifestItem> manifest{{"car_a", 1, {}}, {"car_b", 2, {}}};
    EXPECT_EQ(cloud_car_at(manifest, 1), "car_b");
    EXPECT_EQ(cloud_car_at(manifest, 2), "unknown");
    EXPECT_EQ(install_target_car("ks_a", "car_b"), "ks_a");
    EXPECT_EQ(install_target_car("", "car_b"), "car_b");

    CarSetup s;
    s.name = "Race / Wet";
    s.author = "Jo";
    EXPECT_EQ(install_preview(s, "car_b"), "writes \"Jo_Race__Wet.ini\" into car_b");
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
