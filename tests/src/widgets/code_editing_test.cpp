#include "widgets/code/editing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace korvane::widgets::code {
namespace {

struct Edited {
    std::string text;
    std::optional<std::size_t> cursor;
    friend bool operator==(const Edited&, const Edited&) = default;
};

std::ostream& operator<<(std::ostream& os, const Edited& e) {
    return os << '"' << e.text << "\" @" << (e.cursor ? std::to_string(*e.cursor) : "none");
}

TEST(CodeEditing, TabAndShiftTab) {
    struct Case {
        const char* name;
        Edited before;
        bool shift;
        Edited after;
    };
    const Case cases[] = {
        {"tab splits a word", {"Gear = gear", 2}, false, {"Ge  ar = gear", 4}},
        {"tab without a cursor goes at the end", {"Gear", std::nullopt}, false, {"Gear  ", 6}},
        {"tab inside a character lands before it", {"°—x", 3}, false, {"°  —x", 4}},
        {"shift+tab takes two spaces", {"  Revs = rpm", 6}, true, {"Revs = rpm", 4}},
        {"shift+tab near the line start", {"    Revs", 1}, true, {"  Revs", 0}},
        {"shift+tab on a later line", {"panel A\n    x", 13}, true, {"panel A\n  x", 11}},
        {"shift+tab on one space", {" x", 2}, true, {" x", 2}},
        {"shift+tab on a tab", {"\tx", 2}, true, {"\tx", 2}},
    };
    for (const Case& c : cases) {
        Edited e = c.before;
        if (c.shift) {
            if (auto cursor = outdent_line(e.text, e.cursor)) e.cursor = cursor;
        } else {
            e.cursor = indent_at_cursor(e.text, e.cursor);
        }
        EXPECT_EQ(e, c.after) << c.name;
    }
}

TEST(CodeEditing, EnterKeepsIndentation) {
    struct Case {
        const char* name;
        Edited before;
        Edited after;
    };
    const Case cases[] = {
        {"under panel", {"panel HOW HARD IT IS WORKING", 28}, {"panel HOW HARD IT IS WORKING\n  ", 31}},
        {"under an indented paint", {"  paint P", 9}, {"  paint P\n    ", 14}},
        {"under a row", {"panel A\n  Revs (rpm) = rpm", 26}, {"panel A\n  Revs (rpm) = rpm\n  ", 29}},
        {"no cursor", {"  Gear = gear", std::nullopt}, {"  Gear = gear\n  ", 16}},
        {"at a line start", {"panel A\nGear = gear", 8}, {"panel A\n\nGear = gear", 9}},
        {"after nothing but spaces", {"panel A\n    Gear", 12}, {"panel A\n\nGear", 9}},
        {"panel only as the first word", {"Apanel x", 8}, {"Apanel x\n", 9}},
        {"tabs are kept", {"\t x", 3}, {"\t x\n\t ", 6}},
    };
    for (const Case& c : cases) {
        Edited e = c.before;
        e.cursor = break_line(e.text, e.cursor);
        EXPECT_EQ(e, c.after) << c.name;
    }
}

TEST(CodeEditing, LineUnderTheCursor) {
    struct Case {
        const char* name;
        Edited before;
        Edited after;
    };
    const Case cases[] = {
        {"inside a middle row", {"panel A\nGear = gear\nRevs = rpm", 10},
         {"panel A\nGear = gear\nSpeed = speed\nRevs = rpm", 33}},
        {"no cursor appends", {"panel A", std::nullopt}, {"panel A\nSpeed = speed", 21}},
        {"empty text", {"", std::nullopt}, {"Speed = speed", 13}},
        {"an empty line is filled", {"panel A\n\nRevs", 8}, {"panel A\nSpeed = speed\nRevs", 21}},
        {"text ending in a break", {"panel A\n", std::nullopt}, {"panel A\nSpeed = speed", 21}},
    };
    for (const Case& c : cases) {
        Edited e = c.before;
        e.cursor = insert_line_below(e.text, e.cursor, "Speed = speed");
        EXPECT_EQ(e, c.after) << c.name;
    }
}

TEST(CodeEditing, CharacterIndicesAndByteOffsets) {
    const std::string text = "°—😀x";  // 2, 3, 4 and 1 bytes
    const std::size_t offsets[] = {0, 2, 5, 9, 10, 10, 10};
    for (std::size_t i = 0; i < std::size(offsets); ++i) EXPECT_EQ(byte_offset_of(text, i), offsets[i]) << i;
    const std::size_t indices[] = {0, 1, 1, 2, 2, 2, 3, 3, 3, 3, 4, 4};
    for (std::size_t b = 0; b < std::size(indices); ++b) EXPECT_EQ(character_index_of(text, b), indices[b]) << b;
    const std::size_t boundaries[] = {0, 0, 2, 2, 2, 5, 5, 5, 5, 9, 10, 10};
    for (std::size_t b = 0; b < std::size(boundaries); ++b) EXPECT_EQ(character_boundary(text, b), boundaries[b]) << b;
    // A stray continuation byte is a character of its own.
    EXPECT_EQ(character_boundary("a\x80" "b", 2), 2u);
    EXPECT_EQ(character_index_of("a\x80" "b", 3), 3u);
}

TEST(CodeEditing, WordReplacedWhole) {
    std::string text = "Top = spxyz + 1";
    EXPECT_EQ(replace_word(text, 6, 11, "speed"), 11u);
    EXPECT_EQ(text, "Top = speed + 1");
}

TEST(CodeEditing, LineCount) {
    EXPECT_EQ(line_count(""), 1u);
    EXPECT_EQ(line_count("panel A"), 1u);
    EXPECT_EQ(line_count("panel A\n"), 2u);
    EXPECT_EQ(line_count(std::string(9, '\n')), 10u);
}

TEST(CodeEditing, CompletionListKeys) {
    struct Case {
        const char* name;
        std::size_t lit;
        std::size_t shown;
        ListKeys keys;
        ListOutcome out;
    };
    const Case cases[] = {
        {"down on the last lights the first", 2, 3, {.down = true}, {0, false}},
        {"up on the first lights the last", 0, 3, {.up = true}, {2, false}},
        {"down then up in one frame", 1, 3, {.down = true, .up = true}, {1, false}},
        {"tab takes the lit one", 1, 3, {.tab = true}, {1, true}},
        {"escape cancels a tab and resets", 2, 3, {.tab = true, .escape = true}, {0, false}},
        {"a stale entry is clamped", 7, 3, {}, {2, false}},
    };
    for (const Case& c : cases) {
        const ListOutcome out = list_keys(c.lit, c.shown, c.keys);
        EXPECT_EQ(out.lit, c.out.lit) << c.name;
        EXPECT_EQ(out.take, c.out.take) << c.name;
    }
}

}  // namespace
}  // namespace korvane::widgets::code
