#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "storage/lap_saver.h"
#include "support/temp_folder.h"

namespace korvane {

namespace {

using testing::TempFolder;
using testing::write_file;

namespace fs = std::filesystem;

SharedLap lap(std::uint32_t number, std::int32_t ms) {
    auto l = std::make_shared<LapData>();
    l->lap_number = number;
    l->lap_time_ms = ms;
    l->valid = true;
    l->car_model = "car";
    l->track_name = "track";
    l->telemetry_trace.resize(2000);
    return l;
}

std::function<std::string()> ticking_clock() {
    auto tick = std::make_shared<int>(0);
    return [tick] { return "2025-01-05 14:00:" + std::to_string(10 + (*tick)++); };
}

}  // namespace

TEST(LapSaver, WritesLapsAndSessionBreaksInTheOrderHandedIn) {
    TempFolder tmp;
    LapSaver saver(tmp.path(), ticking_clock());
    saver.save(lap(1, 91000));
    saver.save(lap(2, 90000));
    saver.start_new_session();
    saver.save(lap(1, 89000));
    saver.wait_idle();
    EXPECT_EQ(saver.laps_written(), 1u);
    EXPECT_EQ(saver.last_error(), std::nullopt);

    const auto sessions = list_past_sessions(tmp.path());
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_EQ(sessions[0].laps, 1u);
    EXPECT_EQ(sessions[0].best_ms, 89000);
    EXPECT_EQ(sessions[1].laps, 2u);
    EXPECT_EQ(sessions[1].best_ms, 90000);
    // The break's own time names the second session, not the time its first lap was written.
    EXPECT_EQ(sessions[0].started, "2025-01-05 14:00:11");
}

TEST(LapSaver, StoppingWritesEverythingStillQueued) {
    TempFolder tmp;
    {
        LapSaver saver(tmp.path(), ticking_clock());
        for (std::uint32_t i = 1; i <= 5; ++i) saver.save(lap(i, 90000 + static_cast<std::int32_t>(i)));
    }
    const auto sessions = list_past_sessions(tmp.path());
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].laps, 5u);
}

TEST(LapSaver, AFailedWriteIsReportedAndTheSaverCarriesOn) {
    TempFolder tmp;
    write_file(tmp.path() / "not_a_folder", "x");
    LapSaver saver(tmp.path() / "not_a_folder", ticking_clock());
    saver.save(lap(1, 90000));
    saver.wait_idle();
    ASSERT_TRUE(saver.last_error().has_value());
    EXPECT_FALSE(saver.last_error()->empty());
    EXPECT_EQ(saver.laps_written(), 0u);
    saver.save(lap(2, 90000));  // still accepts work
    saver.wait_idle();
    EXPECT_EQ(saver.laps_written(), 0u);
}

}  // namespace korvane
