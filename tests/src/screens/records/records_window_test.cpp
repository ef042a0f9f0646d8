// The three tabs of RECORDS in a real window, rendered by OpenGL and saved under the build
// folder (screenshots/records_*.png) so they can be looked at.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "live/live_state.h"
#include "records/logbook.h"
#include "screens/records/records_screen.h"
#include "support/scratch_data_folder.h"
#include "support/screen_shots.h"
#include "ui/testing/gl_window.h"

namespace korvane {
namespace {

class RecordsWindow : public testing::ScratchDataFolder {};

void keep_session(const std::filesystem::path& data, std::string_view started, std::string_view car,
                  std::string_view track, int laps, std::int32_t best_ms) {
    std::string name(started);
    for (char& c : name)
        if (c == ' ' || c == ':') c = '-';
    testing::write_file(
        data / "sessions" / name / "session.json",
        fmt::format(R"({{"started": "{}", "car": "{}", "track": "{}", "laps": {}, "best_ms": {}}})",
                    started, car, track, laps, best_ms));
}

TEST_F(RecordsWindow, TheThreeTabs) {
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no display (the records_window test runs it under Xvfb)";
    testing::write_file(
        data() / "records.json",
        R"([["bmw_z4_gt3","spa","",136950,"Ann Driver","2025-06-03","This session"],)"
        R"(["ks_mazda_mx5_cup","magione","",84210,"Ann Driver","2025-06-01","This session"],)"
        R"(["bmw_z4_gt3","ks_nurburgring","layout_gp",115870,"Ann Driver","2025-06-01","This session"],)"
        R"(["ks_porsche_911_gt2_rs","ks_nordschleife","tourist",409300,"Bo","2025-05-20","This session"]])");
    keep_session(data(), "2025-06-03 20:10:00", "bmw_z4_gt3", "spa", 14, 136950);
    keep_session(data(), "2025-06-02 19:45:00", "bmw_z4_gt3", "spa", 11, 137480);
    keep_session(data(), "2025-06-01 21:00:00", "ks_mazda_mx5_cup", "magione", 9, 84210);
    keep_session(data(), "2025-05-30 20:30:00", "bmw_z4_gt3", "spa", 8, 138020);
    keep_session(data(), "2025-05-28 20:05:00", "bmw_z4_gt3", "spa", 3, 0);
    Notes notes;
    notes.against["2025-06-02-19-45-00"] = "front ARB to 4, rear wing -1";
    ASSERT_TRUE(write_logbook(notes));

    LiveState live;
    Reading r;
    r.fixed.car_model = "bmw_z4_gt3";
    r.fixed.track = "spa";
    r.fixed.driver_name = "Ann Driver";
    r.fixed.track_length_m = 7004.0f;
    live.newest = r;
    const std::int32_t times[] = {139840, 138210, 137650, 141020, 137390, 136980, 137120, 138450};
    std::uint32_t n = 1;
    for (std::int32_t ms : times) {
        auto lap = std::make_shared<LapRecord>();
        lap->lap_number = n++;
        lap->lap_time_ms = ms;
        lap->valid = ms != 141020;
        lap->sectors = {ms / 3 - 120 + static_cast<std::int32_t>(n) * 30, ms / 3 + 40,
                        ms - 2 * (ms / 3) + 80 - static_cast<std::int32_t>(n) * 30};
        live.laps.push_back(lap);
    }
    live.laps_written = 8;

    std::atomic<bool> logbook_on{true};
    {
        RecordsScreen screen(logbook_on);
        ui::testing::GlWindow window(1400, 1000, "Korvane records");
        ASSERT_TRUE(window.ok());
        testing::shoot_screen(
            window, [&] { screen.ui(live); }, "records_here_and_now.png");
        screen.set_tab(1);
        testing::shoot_screen(
            window, [&] { screen.ui(live); }, "records_everything_kept.png");
        screen.set_tab(2);
        testing::shoot_screen(
            window, [&] { screen.ui(live); }, "records_past_sessions.png");
        for (const char* name : {"records_here_and_now.png", "records_everything_kept.png",
                                 "records_past_sessions.png"})
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(KORVANE_BINARY_DIR) /
                                                "screenshots" / name))
                << name;
    }

    // A car and track nobody has a time for: the estimate and what it is from, at the two
    // sizes a screen is looked at.
    LiveState guessed;
    Reading g = r;
    g.fixed.car_model = "ks_mazda_mx5_cup";
    g.fixed.track = "monza";
    g.fixed.track_length_m = 5793.0f;
    guessed.newest = g;
    guessed.laps = live.laps;
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        RecordsScreen sized(logbook_on);
        ui::testing::GlWindow at(w, h, "Korvane records");
        ASSERT_TRUE(at.ok());
        testing::shoot_screen(
            at, [&] { sized.ui(guessed); }, "records_estimate_" + size + ".png");
        sized.set_tab(1);
        testing::shoot_screen(
            at, [&] { sized.ui(guessed); }, "records_everything_kept_" + size + ".png");
        sized.set_tab(2);
        testing::shoot_screen(
            at, [&] { sized.ui(live); }, "records_past_sessions_" + size + ".png");
    }
}

}  // namespace
}  // namespace korvane
