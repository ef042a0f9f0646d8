#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "support/ai_file.h"
#include "support/temp_folder.h"
#include "games/assetto_corsa/ai_line.h"
#include "games/assetto_corsa/ini.h"
#include "games/assetto_corsa/track_files.h"

namespace korvane::games {
namespace {

using korvane::testing::TempFolder;

using korvane::testing::AiFile;

TEST(AiLine, AGeneratedLineLoadsWithWidthsDirectionsAndDistances) {
    auto spline = parse_ai_spline(AiFile::square(8).bytes());
    ASSERT_TRUE(spline) << spline.error();
    ASSERT_EQ(spline->points.size(), 8u);
    EXPECT_EQ(spline->points[2], (AiPoint{50, 1.5F, -50, 100}));

    const CircuitLine line = circuit_line_from(*spline);
    ASSERT_EQ(line.points.size(), 8u);
    EXPECT_EQ(line.side, 0);
    const CircuitPoint& p = line.points[1];  // middle of the first side, heading +x
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, -50);
    EXPECT_NEAR(p.dx, 1, 1e-6);
    EXPECT_NEAR(p.dy, 0, 1e-6);
    EXPECT_EQ(p.has_widths, 1);
    EXPECT_EQ(line.left_width(p), 4);
    EXPECT_EQ(line.right_width(p), 5);
    EXPECT_EQ(line.length(), 350);
    // The first point's direction comes from its neighbours round the loop.
    EXPECT_NEAR(line.points[0].dx, std::sqrt(0.5F), 1e-6);
    EXPECT_NEAR(line.points[0].dy, -std::sqrt(0.5F), 1e-6);

    const PitLane pit = pit_lane_from(*spline);
    ASSERT_EQ(pit.points.size(), 8u);
    EXPECT_EQ(pit.points[2], (std::array<float, 2>{50, -50}));
}

// Round a loop the ends join; a point-to-point track's line (a hill climb, a rally stage) is open,
// and its ends take their direction from the one neighbour they have.
TEST(AiLine, ALineWhoseEndIsFarFromItsStartIsOpen) {
    struct Case {
        const char* what;
        std::string bytes;
        bool closed;
    } cases[] = {
        {"a square lap, 50 m steps", AiFile::square(8).bytes(), true},
        {"a square lap, 1 m steps", AiFile::square(400).bytes(), true},
        {"a hill climb of 2 km", AiFile::climb(200).bytes(), false},
        {"a short climb of 300 m", AiFile::climb(30).bytes(), false},
    };
    for (const auto& c : cases) {
        auto spline = parse_ai_spline(c.bytes);
        ASSERT_TRUE(spline) << c.what << ": " << spline.error();
        EXPECT_EQ(ai_line_is_closed(spline->points), c.closed) << c.what;
    }

    auto climb = parse_ai_spline(AiFile::climb(200).bytes());
    const CircuitLine line = circuit_line_from(*climb);
    // Both ends keep heading up the hill; joined to each other, the first would point at the
    // finish and the last back to the start.
    EXPECT_NEAR(line.points.front().dx, 0, 1e-6);
    EXPECT_NEAR(line.points.front().dy, 1, 1e-6);
    EXPECT_GT(line.points.back().dy, 0.8F);
    EXPECT_GT(line.points.back().dx, 0.3F);
}

TEST(AiLine, AFileEndingAfterItsPointsHasNoWidths) {
    auto spline = parse_ai_spline(AiFile::square(4, false).bytes());
    ASSERT_TRUE(spline) << spline.error();
    EXPECT_TRUE(spline->widths.empty());
    for (const auto& p : circuit_line_from(*spline).points) EXPECT_EQ(p.has_widths, 0);
}

TEST(AiLine, CorruptFilesAreRefusedWithoutAllocatingForTheirClaims) {
    const std::string good = AiFile::square(6).bytes();
    std::string huge = good;
    const std::int32_t absurd = std::numeric_limits<std::int32_t>::max();
    std::memcpy(huge.data() + 4, &absurd, 4);
    std::string negative = good;
    const std::int32_t minus = -5;
    std::memcpy(negative.data() + 4, &minus, 4);
    std::string wrong_extras = good;
    const std::int32_t five = 5;
    std::memcpy(wrong_extras.data() + 16 + 6 * 20, &five, 4);
    std::string not_a_number = good;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::memcpy(not_a_number.data() + 16 + 20 + 4, &nan, 4);

    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"half a header", good.substr(0, 10)},
        {"cut inside the points", good.substr(0, 16 + 3 * 20 + 7)},
        {"cut inside the widths", good.substr(0, good.size() - 30)},
        {"absurd point count", huge},
        {"negative point count", negative},
        {"width count differs", wrong_extras},
        {"a point that is not a number", not_a_number},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(parse_ai_spline(c.bytes)) << c.what;
    }
    // Bytes after the width records are ignored.
    EXPECT_TRUE(parse_ai_spline(good + std::string(40, '\x7f')));
}

TEST(AiLine, FallingDistancesAreKeptAscending) {
    AiFile f;
    f.i32(7).i32(3).i32(0).i32(3);
    for (auto [x, d] : {std::pair{0.0F, 0.0F}, {10.0F, 10.0F}, {20.0F, 5.0F}}) f.f32(x).f32(0).f32(0).f32(d).i32(0);
    auto spline = parse_ai_spline(f.bytes());
    ASSERT_TRUE(spline);
    const CircuitLine line = circuit_line_from(*spline);
    EXPECT_EQ(line.points[2].distance, 10);
    EXPECT_EQ(spline->points[2].distance, 5);  // the AI line itself stays as recorded
}

TEST(Ini, ReadsSectionsOverLongLinesAndOddSpacing) {
    const std::string long_name(20000, 'n');
    const IniFile ini = parse_ini("\xEF\xBB\xBF; header comment\r\n[HEADER]\r\nVERSION=1\r\n\r\n"
                                  "[ SECTION_0 ]\nIN = 0.10\t; entry\nOUT=0.20\nTEXT=Turn 1 ; a comment after a value\n"
                                  "// a comment of the other kind\nURL=http://host/a // cut here\n"
                                  "# another comment\n[SECTION_1]\nin=0.95\nOUT=0.05\nTEXT=" + long_name + "\n"
                                  "garbage line\n[unclosed\nKEY=after unclosed\n");
    const IniSection* s0 = ini.find("section_0");
    ASSERT_NE(s0, nullptr);
    EXPECT_EQ(s0->get("TEXT"), "Turn 1");
    EXPECT_EQ(s0->get("URL"), "http://host/a");
    EXPECT_EQ(s0->get_float("IN"), 0.10F);
    EXPECT_EQ(ini.find("SECTION_1")->get("TEXT")->size(), 20000u);
    EXPECT_EQ(ini.find("SECTION_1")->get("KEY"), "after unclosed");
    EXPECT_FALSE(s0->get("MISSING"));
}

TEST(Ini, NumbersAreReadWhole) {
    for (auto [text, value] : {std::pair<std::string_view, std::optional<float>>{"0.5", 0.5F}, {" +2 ", 2.0F},
                               {"-1e2", -100.0F}, {"1,5", std::nullopt}, {"0.5x", std::nullopt},
                               {"", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt},
                               {"1e60", std::nullopt}}) {
        EXPECT_EQ(parse_float(text), value) << text;
    }
}

TEST(TrackIni, SectionsRunOverTheLineAndIncompleteOnesAreSkipped) {
    const IniFile ini = parse_ini(
        "[SECTION_0]\nIN=0.10\nOUT=0.20\nTEXT=Turn 1\n"
        "[SECTION_1]\nIN=0.95\nOUT=0.05\nTEXT=Over the line\n"
        "[SECTION_2]\nIN=0.30\nTEXT=No end\n"
        "[SECTION_3]\nIN=0.40\nOUT=1.7\nTEXT=Past the lap\n"
        "[SECTION_4]\nIN=0.50\nOUT=0.60\n");
    EXPECT_EQ(sections_from_ini(ini), (std::vector<TrackSection>{
                                          {"Turn 1", 0.10F, 0.20F},
                                          {"Over the line", 0.95F, 0.05F},
                                          {"", 0.50F, 0.60F},
                                      }));

    const IniFile drs = parse_ini("[ZONE_0]\nDETECTION=0.90\nSTART=0.95\nEND=0.05\n"
                                  "[ZONE_1]\nSTART=0.3\nEND=0.4\n");
    EXPECT_EQ(drs_zones_from_ini(drs), (std::vector<DrsZone>{{0.90F, 0.95F, 0.05F}}));
}

TEST(TrackFiles, LoadsALayoutsFilesAndFallsBackToTheTrack) {
    TempFolder install;
    const auto track = std::filesystem::path("content/tracks/ks_track");
    install.write(track / "data/sections.ini", "[SECTION_0]\nIN=0.1\nOUT=0.2\nTEXT=Root section\n");
    install.write(track / "gp/data/sections.ini", "[SECTION_0]\nIN=0.3\nOUT=0.4\nTEXT=Layout section\n");
    install.write(track / "data/drs_zones.ini", "[ZONE_0]\nDETECTION=0.1\nSTART=0.2\nEND=0.3\n");
    install.write(track / "gp/ai/fast_lane.ai", AiFile::square(8).bytes());
    install.write(track / "ai/pit_lane.ai", AiFile::square(4, false).bytes());

    const TrackFiles gp = load_track_files(install.path(), "ks_track", "gp");
    EXPECT_TRUE(gp.errors.empty());
    ASSERT_EQ(gp.content.sections.size(), 1u);
    EXPECT_EQ(gp.content.sections[0].name, "Layout section");
    EXPECT_EQ(gp.content.drs_zones.size(), 1u);
    EXPECT_EQ(gp.content.ai_line.size(), 8u);
    EXPECT_EQ(gp.circuit.points.size(), 8u);
    EXPECT_EQ(gp.pit_lane.points.size(), 4u);
    EXPECT_TRUE(gp.content.ai_line_closed);
    install.write(track / "hill/ai/fast_lane.ai", AiFile::climb(100).bytes());
    EXPECT_FALSE(load_track_files(install.path(), "ks_track", "hill").content.ai_line_closed);

    const TrackFiles plain = load_track_files(install.path(), "ks_track", "");
    EXPECT_EQ(plain.content.sections[0].name, "Root section");
    EXPECT_TRUE(plain.content.ai_line.empty());  // only the layout has an AI line
}

TEST(TrackFiles, ACorruptFileGivesEmptyContentAndOneLine) {
    TempFolder install;
    install.write("content/tracks/t/ai/fast_lane.ai", AiFile::square(8).bytes().substr(0, 50));
    const TrackFiles files = load_track_files(install.path(), "t", "");
    EXPECT_TRUE(files.content.ai_line.empty());
    EXPECT_TRUE(files.circuit.points.empty());
    ASSERT_EQ(files.errors.size(), 1u);
    EXPECT_NE(files.errors[0].find("fast_lane.ai"), std::string::npos) << files.errors[0];
}

TEST(TrackFiles, GameTextsCannotLeadOutOfTheTracksFolder) {
    TempFolder install;
    install.write("content/secret/data/sections.ini", "[SECTION_0]\nIN=0.1\nOUT=0.2\nTEXT=x\n");
    for (auto [track, layout] : {std::pair{"..", ""}, {"../secret", ""}, {"t", "../../secret"}, {"", ""},
                                 {"a\\b", ""}}) {
        const TrackFiles files = load_track_files(install.path(), track, layout);
        EXPECT_TRUE(files.content.sections.empty()) << track << " " << layout;
        EXPECT_EQ(files.errors.size(), 1u);
    }
    // No files at all is simply no content.
    EXPECT_TRUE(load_track_files(install.path(), "unknown_track", "").errors.empty());
}

}  // namespace
}  // namespace korvane::games
