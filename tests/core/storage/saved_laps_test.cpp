#include "storage/saved_laps.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "telemetry/lap_json.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

std::vector<std::string> names(const std::vector<fs::path>& paths) {
    std::vector<std::string> out;
    for (const fs::path& p : paths) out.push_back(p.parent_path().filename().string() + "/" + p.filename().string());
    return out;
}

void set_age(const fs::path& p, int seconds_ago) {
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::seconds(seconds_ago));
}

void write_session(const TempFolder& tmp, const std::string& folder, const std::string& started) {
    tmp.write("sessions/" + folder + "/session.json",
              R"({"started": ")" + started + R"(", "car": "c", "track": "t", "laps": 2, "best_ms": 90000})");
}

std::string lap_text() {
    LapData lap;
    lap.lap_number = 7;
    lap.lap_time_ms = 95432;
    lap.valid = true;
    lap.telemetry_trace.resize(3);
    return lap_to_json(lap);
}

TEST(SavedLapFiles, RootFilesFilteredAndNewestFirstThenSessionsByDescendingName) {
    TempFolder tmp;
    const fs::path root = tmp.path() / "saved_laps";
    set_age(tmp.write("saved_laps/old.json", "{}"), 300);
    set_age(tmp.write("saved_laps/new.json", "{}"), 10);
    set_age(tmp.write("saved_laps/b-equal.json", "{}"), 100);  // equal times: by name
    set_age(tmp.write("saved_laps/a-equal.json", "{}"), 100);
    fs::last_write_time(root / "b-equal.json", fs::last_write_time(root / "a-equal.json"));
    fs::create_directories(root / "folder.json");
    fs::create_symlink(root / "new.json", root / "link.json");
    tmp.write("saved_laps/.json", "{}");
    tmp.write("saved_laps/CAPS.JSON", "{}");
    tmp.write("saved_laps/notes.txt", "x");
    tmp.write("saved_laps/bad-\xff.json", "{}");  // not UTF-8

    write_session(tmp, "2025-01-04 car_x track_y", "2025-01-04 10:00:00");
    tmp.write("sessions/2025-01-04 car_x track_y/lap-9.json", "{}");
    tmp.write("sessions/2025-01-04 car_x track_y/lap-10.json", "{}");
    tmp.write("sessions/2025-01-04 car_x track_y/notes.txt", "x");
    write_session(tmp, "2025-01-05 car_x track_y", "2025-01-05 10:00:00");
    tmp.write("sessions/2025-01-05 car_x track_y/lap-1.json", "{}");
    fs::create_directories(tmp.path() / "sessions/2025-01-05 car_x track_y/sub.json");  // kind not looked at

    EXPECT_EQ(names(saved_lap_files(root, tmp.path() / "sessions")),
              (std::vector<std::string>{"saved_laps/new.json", "saved_laps/a-equal.json", "saved_laps/b-equal.json",
                                        "saved_laps/old.json", "2025-01-05 car_x track_y/sub.json",
                                        "2025-01-05 car_x track_y/lap-1.json", "2025-01-04 car_x track_y/lap-9.json",
                                        "2025-01-04 car_x track_y/lap-10.json"}));
}

TEST(SavedLapFiles, MissingFoldersGiveNothing) {
    TempFolder tmp;
    EXPECT_TRUE(saved_lap_files(tmp.path() / "none", tmp.path() / "none either").empty());
}

TEST(ListSavedLaps, OnlyJsonExtensionsAndNotSessionJson) {
    const std::vector<fs::path> entries{"s/session.json", "s/lap-1.json", "s/.json", "s/lap.JSON", "s/..",
                                        "s/a.b.json", "s/noext"};
    EXPECT_EQ(list_saved_laps(entries), (std::vector<fs::path>{"s/lap-1.json", "s/a.b.json"}));
}

TEST(LoadSavedLap, ReadsALapAndNamesEachFault) {
    TempFolder tmp;
    const fs::path good = tmp.write("good.json", lap_text());
    auto lap = load_saved_lap(good);
    ASSERT_TRUE(lap) << lap.error();
    EXPECT_EQ(lap->lap_number, 7u);
    EXPECT_TRUE(load_saved_lap(tmp.write("spaces.json", lap_text() + " \n\t\r\n")));

    const struct {
        const char* name;
        std::string bytes;
        const char* starts;
    } cases[] = {
        {"stray.json", lap_text() + "x", "not a saved lap: "},
        {"text.json", "this is not json", "not a saved lap: "},
        {"empty.json", "", "not a saved lap: "},
    };
    for (const auto& c : cases) {
        auto r = load_saved_lap(tmp.write(c.name, c.bytes));
        ASSERT_FALSE(r) << c.name;
        EXPECT_TRUE(r.error().starts_with(c.starts)) << c.name << ": " << r.error();
    }
    auto missing = load_saved_lap(tmp.path() / "missing.json");
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().starts_with("could not read: ")) << missing.error();
    auto folder = load_saved_lap(tmp.path());
    ASSERT_FALSE(folder);
    EXPECT_TRUE(folder.error().starts_with("could not read: ")) << folder.error();
}

TEST(LoadSavedLap, TheSizeLimitIsInclusive) {
    TempFolder tmp;
    // A lap padded with white space to exactly the cap is read; one byte more is refused.
    std::string at_limit = lap_text();
    at_limit.resize(at_limit.size() + 100, ' ');
    const std::size_t cap = at_limit.size();
    EXPECT_TRUE(load_saved_lap(tmp.write("limit.json", at_limit), cap));
    const fs::path over = tmp.write("over.json", at_limit + " ");
    auto r = load_saved_lap(over, cap);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), over.string() + " is larger than a lap should ever be");
    EXPECT_TRUE(load_saved_lap(over)) << "the lap file cap by default";
}

TEST(LoadSavedLap, APipeIsRefusedAtOnce) {
    TempFolder tmp;
    const fs::path pipe = tmp.path() / "pipe.json";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto started = std::chrono::steady_clock::now();
    auto r = load_saved_lap(pipe);
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().starts_with("could not read: ")) << r.error();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << "waited on the pipe";
}

}  // namespace
}  // namespace korvane
