#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "storage/sessions.h"
#include "telemetry/lap_json.h"
#include "support/temp_folder.h"

namespace korvane {

namespace {

using testing::TempFolder;
using testing::read_file;
using testing::write_file;

namespace fs = std::filesystem;

LapData lap(std::uint32_t number, std::int32_t ms, bool valid, std::string car = "ks_car",
            std::string track = "spa") {
    LapData l;
    l.lap_number = number;
    l.lap_time_ms = ms;
    l.valid = valid;
    l.car_model = std::move(car);
    l.track_name = std::move(track);
    TelemetryPoint p;
    p.distance = 0.5f;
    p.speed = 201.5f;
    l.telemetry_trace.push_back(p);
    return l;
}

nlohmann::json session_of(const fs::path& folder) {
    return nlohmann::json::parse(read_file(folder / "session.json"));
}

std::vector<fs::path> entries(const fs::path& folder) {
    std::vector<fs::path> out;
    if (!fs::exists(folder)) return out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(SessionWriter, WritesTheFolderAtTheFirstLapAndKeepsSessionJsonCurrent) {
    TempFolder tmp;
    const fs::path root = tmp.path() / "sessions";
    SessionWriter writer(root, [] { return std::string("2025-01-05 14:03:09"); });
    EXPECT_TRUE(entries(root).empty());  // nothing before a lap ends

    auto first = writer.write_lap(lap(1, 95432, true));
    ASSERT_TRUE(first) << first.error();
    EXPECT_EQ(writer.folder(), root / "2025-01-05 14-03-09 ks_car spa");
    EXPECT_EQ(first->filename(), "lap-001-95432.json");
    auto j = session_of(writer.folder());
    EXPECT_EQ(j["started"], "2025-01-05 14:03:09");
    EXPECT_EQ(j["car"], "ks_car");
    EXPECT_EQ(j["track"], "spa");
    EXPECT_EQ(j["laps"], 1);
    EXPECT_EQ(j["best_ms"], 95432);

    ASSERT_TRUE(writer.write_lap(lap(2, 93000, false)));  // faster but invalid: not the best
    ASSERT_TRUE(writer.write_lap(lap(3, 94100, true)));
    j = session_of(writer.folder());
    EXPECT_EQ(j["laps"], 3);
    EXPECT_EQ(j["best_ms"], 94100);
    EXPECT_EQ(writer.laps_written(), 3u);
    EXPECT_EQ(entries(writer.folder()).size(), 4u);  // three laps and session.json

    // The lap file is the lap as it was written.
    const std::string bytes = read_file(*first);
    EXPECT_EQ(bytes, lap_to_json(lap(1, 95432, true)));
}

TEST(SessionWriter, AnUntimedSessionHasNoBestAndARepeatedLapNumberKeepsBothFiles) {
    TempFolder tmp;
    SessionWriter writer(tmp.path(), [] { return std::string("2025-01-05 14:03:09"); });
    ASSERT_TRUE(writer.write_lap(lap(1, 0, false)));
    EXPECT_EQ(session_of(writer.folder())["best_ms"], 0);
    auto again = writer.write_lap(lap(1, 0, false));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->filename(), "lap-001-0 2.json");
    EXPECT_EQ(session_of(writer.folder())["laps"], 2);
}

TEST(SessionWriter, ANewCarTrackOrLayoutStartsANewFolder) {
    TempFolder tmp;
    int tick = 0;
    SessionWriter writer(tmp.path(), [&] { return "2025-01-05 14:03:0" + std::to_string(tick++); });
    ASSERT_TRUE(writer.write_lap(lap(1, 90000, true)));
    const fs::path first = writer.folder();
    ASSERT_TRUE(writer.write_lap(lap(1, 90000, true, "other_car")));
    const fs::path second = writer.folder();
    ASSERT_TRUE(writer.write_lap(lap(1, 90000, true, "other_car"), "gp"));
    const fs::path third = writer.folder();
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    EXPECT_EQ(third.filename(), "2025-01-05 14-03-02 other_car spa_gp");
    EXPECT_EQ(session_of(second)["laps"], 1);
    EXPECT_EQ(writer.laps_written(), 1u);

    // Two sessions that start in the same second do not share a folder.
    SessionWriter same_second(tmp.path(), [] { return std::string("2025-01-05 14:03:00"); });
    ASSERT_TRUE(same_second.write_lap(lap(1, 90000, true)));
    EXPECT_EQ(same_second.folder().filename(), "2025-01-05 14-03-00 ks_car spa 2");
}

TEST(SessionWriter, GameTextsNeverLeaveTheSessionsFolder) {
    TempFolder tmp;
    const fs::path root = tmp.path() / "sessions";
    SessionWriter writer(root, [] { return std::string("../../2025"); });
    auto written = writer.write_lap(lap(1, 90000, true, "../x", "/etc/passwd"), "../../y");
    ASSERT_TRUE(written);
    EXPECT_EQ(writer.folder().parent_path(), root);
    EXPECT_EQ(written->parent_path(), writer.folder());
    EXPECT_EQ(entries(tmp.path()), std::vector<fs::path>{root});
    // The texts themselves are kept as they were in session.json.
    EXPECT_EQ(session_of(writer.folder())["car"], "../x");
}

TEST(ListPastSessions, NewestFirstSkippingFoldersWithoutAReadableSessionJson) {
    TempFolder tmp;
    const fs::path root = tmp.path();
    auto make = [&](const std::string& name, const std::string& json) {
        fs::create_directories(root / name);
        if (!json.empty()) write_file(root / name / "session.json", json);
    };
    make("a", R"({"started":"2025-01-05 10:00:00","car":"c1","track":"t1","laps":3,"best_ms":90000})");
    make("b", R"({"started":"2025-02-01 09:00:00","car":"c2","track":"t2","laps":1,"best_ms":0,"extra":1})");
    make("c", R"({"started":"2024-12-31 23:59:59","car":"c3","track":"t3","laps":7,"best_ms":-1})");
    make("no_file", "");
    make("broken", "{not json");
    make("wrong_type", R"({"started":"2026-01-01 00:00:00","laps":"three"})");
    make("too_big_number", R"({"started":"2026-01-01 00:00:00","best_ms":3000000000})");
    write_file(root / "loose.json", R"({"started":"2027-01-01 00:00:00"})");  // a file, not a folder

    const auto sessions = list_past_sessions(root);
    ASSERT_EQ(sessions.size(), 3u);
    EXPECT_EQ(sessions[0].started, "2025-02-01 09:00:00");
    EXPECT_EQ(sessions[1].started, "2025-01-05 10:00:00");
    EXPECT_EQ(sessions[2].started, "2024-12-31 23:59:59");
    EXPECT_EQ(sessions[1], (PastSession{"2025-01-05 10:00:00", "c1", "t1", 3, 90000, root / "a"}));
    EXPECT_EQ(sessions[2].best_ms, -1);
}

TEST(ListPastSessions, AMissingOrUnreadableFolderGivesNothing) {
    TempFolder tmp;
    EXPECT_TRUE(list_past_sessions(tmp.path() / "missing").empty());
    write_file(tmp.path() / "file", "x");
    EXPECT_TRUE(list_past_sessions(tmp.path() / "file").empty());
}

TEST(ListPastSessions, ReadsWhatTheWriterWrote) {
    TempFolder tmp;
    SessionWriter writer(tmp.path(), [] { return std::string("2025-03-01 08:00:00"); });
    ASSERT_TRUE(writer.write_lap(lap(1, 91000, true)));
    ASSERT_TRUE(writer.write_lap(lap(2, 90500, true)));
    const auto sessions = list_past_sessions(tmp.path());
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0], (PastSession{"2025-03-01 08:00:00", "ks_car", "spa", 2, 90500, writer.folder()}));
}

}  // namespace korvane
