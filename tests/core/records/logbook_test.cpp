#include "records/logbook.h"

#include <gtest/gtest.h>

#include "support/scratch_data_folder.h"
#include "support/temp_folder.h"

namespace korvane {
namespace {

TEST(Logbook, WhatReadsAsNotes) {
    struct Case {
        const char* name;
        const char* text;
        bool ok;
        std::size_t lines;
    };
    const Case cases[] = {
        {"object", R"({"against": {"a": "front ARB to 4", "b": " x "}})", true, 2},
        {"empty map", R"({"against": {}})", true, 0},
        {"array holding the map", R"([{"against": {"a": "x"}}])", true, 1},
        {"array of two", R"([{"against": {}}, {"against": {}}])", false, 0},
        {"other members skipped", R"({"v": [1, {"q": 2}], "against": {"a": "x"}})", true, 1},
        {"no against", R"({"notes": {}})", false, 0},
        {"against twice", R"({"against": {}, "against": {}})", false, 0},
        {"a number for a line", R"({"against": {"a": 3}})", false, 0},
        {"a session twice", R"({"against": {"a": "x", "a": "y"}})", false, 0},
        {"trailing text", R"({"against": {}} x)", false, 0},
        {"not JSON", "{", false, 0},
        {"not UTF-8", "{\"against\": {\"a\": \"\xff\"}}", false, 0},
    };
    for (const Case& c : cases) {
        const std::optional<Notes> notes = parse_logbook(c.text);
        EXPECT_EQ(notes.has_value(), c.ok) << c.name;
        if (notes) {
            EXPECT_EQ(notes->against.size(), c.lines) << c.name;
        }
    }
}

TEST(Logbook, WrittenIndentedInKeyOrderAndReadBack) {
    testing::TempFolder tmp;
    const auto path = tmp.path() / "data" / "logbook.json";
    Notes notes;
    notes.against = {{"b", "  spaced  "}, {"a", "front ARB to 4"}};
    const std::uint64_t before = logbook_generation.load();
    ASSERT_TRUE(write_logbook(notes, path));
    EXPECT_EQ(logbook_generation.load(), before + 1);
    EXPECT_EQ(testing::read_file(path),
              "{\n  \"against\": {\n    \"a\": \"front ARB to 4\",\n    \"b\": \"  spaced  \"\n  }\n}");
    EXPECT_EQ(read_logbook(path), notes);
    ASSERT_TRUE(write_logbook(Notes{}, path));
    EXPECT_EQ(testing::read_file(path), "{\n  \"against\": {}\n}");
    EXPECT_EQ(read_logbook(tmp.path() / "missing.json"), Notes{});
}

TEST(Logbook, AnUnreadableFileIsKeptAsBakAndAFailedWriteSaysWhy) {
    testing::TempFolder tmp;
    const auto path = tmp.write("logbook.json", R"({"against": {"a": 1}})");
    Notes notes;
    notes.against["s"] = "x";
    ASSERT_TRUE(write_logbook(notes, path));
    EXPECT_EQ(testing::read_file(tmp.path() / "logbook.json.bak"), R"({"against": {"a": 1}})");
    EXPECT_EQ(read_logbook(path), notes);

    std::filesystem::create_directories(tmp.path() / "taken" / "logbook.json");
    const std::uint64_t before = logbook_generation.load();
    auto failed = write_logbook(notes, tmp.path() / "taken" / "logbook.json");
    EXPECT_FALSE(failed);
    EXPECT_FALSE(failed.error().empty());
    EXPECT_EQ(logbook_generation.load(), before + 1);  // readers look again even so
}

class LogbookPath : public testing::ScratchDataFolder {};

TEST_F(LogbookPath, BesideTheSavedLapsFolder) { EXPECT_EQ(logbook_path(), data() / "logbook.json"); }

TEST(Logbook, SessionKeysAndBlankLines) {
    PastSession s;
    s.started = "2025-06-01 20:00:00";
    s.folder = "/data/sessions/2025-06-01_20-00-00_bmw";
    EXPECT_EQ(session_key(s), "2025-06-01_20-00-00_bmw");
    s.folder = "/";
    EXPECT_EQ(session_key(s), "2025-06-01 20:00:00");
    EXPECT_TRUE(is_blank_line(""));
    EXPECT_TRUE(is_blank_line(" \t "));
    EXPECT_FALSE(is_blank_line(" x "));
}

}  // namespace
}  // namespace korvane
