#include "screens/records/records_screen.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "live/live_state.h"
#include "screens/live_frame.h"
#include "support/scratch_data_folder.h"
#include "ui/look.h"
#include "ui/testing/headless.h"
#include "widgets/readouts.h"

namespace korvane {
namespace {

class RecordsScreenTest : public testing::ScratchDataFolder {
protected:
    std::atomic<bool> logbook_on{false};
    LiveState live;

    void keep_session(std::string_view name, std::string_view started, std::int32_t best_ms) {
        testing::write_file(data() / "sessions" / name / "session.json",
                            fmt::format(R"({{"started": "{}", "car": "bmw_z4_gt3", "track": "spa", "laps": 4, )"
                                        R"("best_ms": {}}})",
                                        started, best_ms));
    }
    void drive(std::string car, std::string track, std::vector<std::pair<std::int32_t, bool>> laps) {
        Reading r;
        r.fixed.car_model = std::move(car);
        r.fixed.track = std::move(track);
        r.fixed.track_length_m = 5000.0f;
        live.newest = r;
        std::uint32_t n = 1;
        for (auto [ms, valid] : laps) {
            auto lap = std::make_shared<LapRecord>();
            lap->lap_number = n++;
            lap->lap_time_ms = ms;
            lap->valid = valid;
            lap->sectors = {ms / 3, ms / 3, ms - 2 * (ms / 3)};
            live.laps.push_back(lap);
        }
    }
    static bool shows_prefix(const ui::testing::HeadlessUi& ui, std::string_view prefix) {
        for (const ui::DrawRecord* t : ui.texts())
            if (t->text.starts_with(prefix)) return true;
        return false;
    }
};

TEST_F(RecordsScreenTest, TitleTabsAndSetTab) {
    RecordsScreen screen(logbook_on);
    EXPECT_EQ(screen.title(), "RECORDS");
    EXPECT_EQ(screen.tabs(), (std::vector<std::string>{"HERE AND NOW", "EVERYTHING KEPT", "PAST SESSIONS"}));
    EXPECT_FALSE(screen.replaces());
    screen.set_tab(2);
    EXPECT_EQ(screen.tab(), 2u);
    screen.set_tab(3);
    EXPECT_EQ(screen.tab(), 2u);
    EXPECT_FALSE(screen.store());  // nothing read until it is drawn
}

TEST_F(RecordsScreenTest, WithoutAReadingOnlyHereAndNowWaits) {
    testing::write_file(data() / "records.json",
                        R"([["bmw_z4_gt3","spa","",137100,"Ann","2025-06-01","This session"],)"
                        R"(["my_car","ks_nurburgring","layout_gp",115000,"Bo","2025-06-01","This session"]])");
    RecordsScreen screen(logbook_on);
    ui::testing::HeadlessUi ui;
    ui.frame([&] { screen.ui(live); });
    EXPECT_NE(ui.find_text("waiting for the simulator"), nullptr);
    EXPECT_EQ(ui.find_text("WHAT YOU ARE MEASURED AGAINST"), nullptr);
    ASSERT_TRUE(screen.store());
    EXPECT_EQ(screen.store()->records.size(), 2u);

    screen.set_tab(1);
    ui.frame([&] { screen.ui(live); });
    EXPECT_EQ(ui.find_text("waiting for the simulator"), nullptr);
    EXPECT_NE(ui.find_text("2:17.100"), nullptr);
    EXPECT_NE(ui.find_text("ks_nurburgring · layout_gp"), nullptr);
    // Same date: ascending track order.
    EXPECT_LT(ui.find_text("ks_nurburgring · layout_gp")->rect.min.y, ui.find_text("spa")->rect.min.y);

    screen.set_tab(2);
    ui.frame([&] { screen.ui(live); });
    EXPECT_EQ(ui.find_text("waiting for the simulator"), nullptr);
    EXPECT_NE(ui.find_text("Nothing kept yet."), nullptr);
}

TEST_F(RecordsScreenTest, HereAndNowAgainstTheBuiltInTime) {
    drive("bmw_z4_gt3", "spa", {{138000, true}, {137000, true}, {139000, false}, {0, true}});
    RecordsScreen screen(logbook_on);
    ui::testing::HeadlessUi ui;
    ui.frame([&] { screen.ui(live); });
    ASSERT_TRUE(screen.reference().reference);
    EXPECT_EQ(screen.reference().key, "bmw_z4_gt3|spa|");
    EXPECT_NE(ui.find_text("World Record (DB)"), nullptr);
    EXPECT_NE(ui.find_text("Global DB"), nullptr);
    const ui::DrawRecord* reference = ui.find_text("2:17.200");
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->colour, ui::look_highlight());
    EXPECT_EQ(reference->face, ui::Face::Bold);
    EXPECT_NE(ui.find_text("2:17.000"), nullptr);  // TODAY's best valid lap
    const ui::DrawRecord* gap = ui.find_text("-0.200");
    ASSERT_NE(gap, nullptr);
    EXPECT_EQ(gap->colour, ui::look_good());
    EXPECT_NE(ui.find_text("Gt3"), nullptr);
    EXPECT_NE(ui.find_text("2 of 4"), nullptr);
    EXPECT_NE(ui.find_text("2:19.000  +1.800"), nullptr);  // the invalid lap is listed
    EXPECT_FALSE(shows_prefix(ui, "Guessed, because nobody has set a time here yet"));
}

TEST_F(RecordsScreenTest, AnEstimateCarriesItsNote) {
    drive("someone_s_car", "home_track", {});
    RecordsScreen screen(logbook_on);
    ui::testing::HeadlessUi ui;
    ui.frame([&] { screen.ui(live); });
    EXPECT_NE(ui.find_text("Physics Est."), nullptr);
    EXPECT_NE(ui.find_text("AI Calculation"), nullptr);
    EXPECT_NE(ui.find_text(widgets::lap_time_text(estimate_lap_ms("someone_s_car", 5000.0f))), nullptr);
    EXPECT_TRUE(shows_prefix(ui, "Guessed, because nobody has set a time here yet: the track's length (5000 m) at "
                                 "120 km/h, a typical average speed for the kind of car the name \"someone_s_car\" "
                                 "suggests."))
        << "it says what it is from: not the car's power and weight, which nothing here knows";
    EXPECT_NE(ui.find_text("no valid lap this session yet"), nullptr);
    EXPECT_NE(ui.find_text("two clean laps and this can answer"), nullptr);
    EXPECT_NE(ui.find_text("no finished lap yet"), nullptr);
}

TEST_F(RecordsScreenTest, AUserScreenStandingInATabIsAllThatTabDraws) {
    std::string asked;
    set_user_subtab_hook([&asked](LiveState&, std::string_view screen, std::string_view tab) {
        asked = fmt::format("{}/{}", screen, tab);
        return tab == "EVERYTHING KEPT";
    });
    RecordsScreen screen(logbook_on);
    ui::testing::HeadlessUi ui;
    screen.set_tab(1);
    ui.frame([&] { screen.ui(live); });
    EXPECT_EQ(asked, "RECORDS/EVERYTHING KEPT");
    EXPECT_EQ(ui.find_text("EVERY RECORD KEPT"), nullptr);
    screen.set_tab(2);
    ui.frame([&] { screen.ui(live); });
    EXPECT_NE(ui.find_text("EVERY SESSION KEPT"), nullptr);
    set_user_subtab_hook({});
}

TEST_F(RecordsScreenTest, PastSessionsAreListedOncePerArrival) {
    keep_session("2025-06-01_20-00-00", "2025-06-01 20:00:00", 92400);
    RecordsScreen screen(logbook_on);
    ui::testing::HeadlessUi ui;
    screen.set_tab(2);
    ui.frame([&] { screen.ui(live); });
    EXPECT_EQ(screen.kept_sessions().size(), 1u);
    keep_session("2025-06-02_20-00-00", "2025-06-02 20:00:00", 92000);
    ui.frame([&] { screen.ui(live); });
    EXPECT_EQ(screen.kept_sessions().size(), 1u);  // staying does not read again
    screen.set_tab(2);
    ui.frame([&] { screen.ui(live); });
    EXPECT_EQ(screen.kept_sessions().size(), 2u);
    keep_session("2025-06-03_20-00-00", "2025-06-03 20:00:00", 91000);
    screen.set_tab(0);
    ui.frame([&] { screen.ui(live); });
    screen.set_tab(2);
    ui.frame([&] { screen.ui(live); });
    EXPECT_EQ(screen.kept_sessions().size(), 3u);
}

TEST_F(RecordsScreenTest, PastSessionsWithTheLogbookOffAndOn) {
    keep_session("2025-06-01_20-00-00", "2025-06-01 20:00:00", 92400);
    keep_session("2025-06-02_20-00-00", "2025-06-02 20:00:00", 92000);
    RecordsScreen screen(logbook_on);
    screen.set_tab(2);
    ui::testing::HeadlessUi ui;
    ui.frame([&] { screen.ui(live); });
    EXPECT_NE(ui.find_text("EVERY SESSION KEPT"), nullptr);
    EXPECT_NE(ui.find_text("LAPS"), nullptr);
    EXPECT_EQ(ui.find_text("MOVED"), nullptr);
    logbook_on = true;
    ui.frame([&] { screen.ui(live); });
    EXPECT_NE(ui.find_text("MOVED"), nullptr);
    EXPECT_NE(ui.find_text("-0.400"), nullptr);
    EXPECT_NE(ui.find_text("HOW IT IS GOING, IN THIS CAR"), nullptr);
}

}  // namespace
}  // namespace korvane
