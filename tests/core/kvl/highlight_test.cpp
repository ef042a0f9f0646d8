#include "kvl/highlight.h"
#include "kvl/words.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace korvane::kvl {
namespace {

using C = TokenClass;
using Piece = std::pair<std::string, TokenClass>;

// The coloured pieces of the document's last line, as text.
std::vector<Piece> last_line_pieces(std::string_view document) {
    const std::size_t line_start = document.rfind('\n') == std::string_view::npos ? 0 : document.rfind('\n') + 1;
    std::vector<Piece> out;
    for (const ColourSpan& s : colour_document(document)) {
        if (s.start < line_start) continue;
        out.emplace_back(std::string(document.substr(s.start, s.end - s.start)), s.token_class);
    }
    return out;
}

TEST(Colouring, LinesByTheirFirstWord) {
    struct Case {
        std::string_view document;
        std::vector<Piece> last_line;
    };
    const Case cases[] = {
        {"panel HOW HARD IT IS WORKING", {{"panel", C::Keyword}, {" HOW HARD IT IS WORKING", C::Channel}}},
        {"  paint  grip", {{"paint", C::Keyword}, {"  grip", C::Channel}}},
        {"columns 2", {{"columns", C::Keyword}, {" 2", C::Number}}},
        {"about what this screen is for", {{"about", C::Keyword}, {" what this screen is for", C::Punctuation}}},
        {"Panel HOW HARD IT IS WORKING", {{"Panel HOW HARD IT IS WORKING", C::Unknown}}},
        {"# a remark = 3", {{"# a remark = 3", C::Punctuation}}},
        {"   ", {}},
        {"",  {}},
        {"let g = hypot(lat_g, lon_g)",
         {{"let", C::Keyword}, {" g ", C::Channel}, {"=", C::Operator}, {"hypot", C::Function}, {"(", C::Punctuation},
          {"lat_g", C::Channel}, {",", C::Punctuation}, {"lon_g", C::Channel}, {")", C::Punctuation}}},
        {"let g", {{"let g", C::Unknown}}},
        {"state fastest = 0", {{"state", C::Keyword}, {" fastest ", C::Channel}, {"=", C::Operator}, {" 0", C::Number}}},
        {"state fastest", {{"state fastest", C::Unknown}}},
        // Never known inside its own line.
        {"remember top = max(top, speed)",
         {{"remember", C::Keyword}, {" top ", C::Channel}, {"=", C::Operator}, {"max", C::Function},
          {"(", C::Punctuation}, {"top", C::Unknown}, {",", C::Punctuation}, {"speed", C::Channel},
          {")", C::Punctuation}}},
        // A name is known from its declaring line on.
        {"Combined g (g) = g",
         {{"Combined g ", C::Operator}, {"(g)", C::Punctuation}, {"=", C::Punctuation}, {"g", C::Unknown}}},
        {"let g = 1\nCombined g (g) = g",
         {{"Combined g ", C::Operator}, {"(g)", C::Punctuation}, {"=", C::Punctuation}, {"g", C::Channel}}},
        {"Grip used (%) 0..100 = clamp(g / 1.6 * 100, 0, 100)",
         {{"Grip used ", C::Operator}, {"(%)", C::Punctuation}, {"0..100 ", C::Number}, {"=", C::Punctuation},
          {"clamp", C::Function}, {"(", C::Punctuation}, {"g", C::Unknown}, {"/", C::Operator}, {"1.6", C::Number},
          {"*", C::Operator}, {"100", C::Number}, {",", C::Punctuation}, {"0", C::Number}, {",", C::Punctuation},
          {"100", C::Number}, {")", C::Punctuation}}},
        {"  ~ Speed (km/h) = speed",
         {{"~", C::Keyword}, {" Speed ", C::Operator}, {"(km/h)", C::Punctuation}, {"=", C::Punctuation},
          {"speed", C::Channel}}},
        // A range written before the unit runs to the "=", unit and all.
        {"Grip 0..100 (%) = speed",
         {{"Grip ", C::Operator}, {"0..100 (%) ", C::Number}, {"=", C::Punctuation}, {"speed", C::Channel}}},
        {"Revs <= 3", {{"Revs <= 3", C::Unknown}}},
        // A "#" starts a remark only at the start of a line.
        {"Speed = speed # fast",
         {{"Speed ", C::Operator}, {"=", C::Punctuation}, {"speed", C::Channel}, {"# fast", C::Unknown}}},
        {"\"Fuel is low — {fuel:1} L left.\" when fuel < 5",
         {{"\"Fuel is low — {", C::Punctuation}, {"fuel", C::Channel}, {":", C::Operator}, {"1", C::Number},
          {"}", C::Punctuation}, {" L left.\"", C::Punctuation}, {" ", C::Operator}, {"when", C::Keyword},
          {"fuel", C::Channel}, {"<", C::Operator}, {"5", C::Number}}},
        {"\"Fuel {fuel:1 left", {{"\"Fuel {fuel:1 left", C::Punctuation}}},
        {"\"Pit now\" please", {{"\"Pit now\"", C::Punctuation}, {" please", C::Operator}}},
        {"let x = 1\nlet y = 2\ndot x, y in good when speed > 100",
         {{"dot", C::Keyword}, {"x", C::Channel}, {",", C::Punctuation}, {"y", C::Channel}, {" in", C::Keyword},
          {" good", C::Channel}, {" when", C::Keyword}, {"speed", C::Channel}, {">", C::Operator},
          {"100", C::Number}}},
        {"dot px, py", {{"dot", C::Keyword}, {"px", C::Unknown}, {",", C::Punctuation}, {"py", C::Unknown}}},
        // The condition before the colour: both suffixes in the order they stand.
        {"ring 1, 2, 3 when gear > 1 in alarm",
         {{"ring", C::Keyword}, {"1", C::Number}, {",", C::Punctuation}, {"2", C::Number}, {",", C::Punctuation},
          {"3", C::Number}, {" when", C::Keyword}, {"gear", C::Channel}, {">", C::Operator}, {"1", C::Number},
          {" in", C::Keyword}, {" alarm", C::Channel}}},
        {"text 10, 20, \"{gear} up\" in accent",
         {{"text", C::Keyword}, {"10", C::Number}, {",", C::Punctuation}, {"20", C::Number}, {",", C::Punctuation},
          {"\"{", C::Punctuation}, {"gear", C::Channel}, {"}", C::Punctuation}, {" up\"", C::Punctuation},
          {" in", C::Keyword}, {" accent", C::Channel}}},
        {"panel A\r\ncolumns 2\r", {{"columns", C::Keyword}, {" 2", C::Number}}},
    };
    for (const Case& c : cases) EXPECT_EQ(last_line_pieces(c.document), c.last_line) << c.document;
}

TEST(Colouring, SpansAreOrderedAndInsideTheText) {
    const std::string document =
        "screen MINE\npanel A\n  let g = hypot(lat_g, lon_g)\n  Grip 0..1 (%) = g\n\"{g:2 {x}\" when\n"
        "paint P\n  box 1, 2, \"3 in good\n  ~ = \n°—😀 = speed\n";
    const auto spans = colour_document(document);
    std::size_t end = 0;
    for (const ColourSpan& s : spans) {
        EXPECT_LT(s.start, s.end);
        EXPECT_GE(s.start, end);
        EXPECT_LE(s.end, document.size());
        end = s.end;
    }
}

// Pieces that steer the line rules, joined at random, with bytes that are not UTF-8.
TEST(Colouring, AnyTextGivesOrderedSpansInsideIt) {
    const std::string_view pieces[] = {"\"", "{", "}", ":", "=", "<=", " in ", "good", " when ", "..", "(", ")",
                                       "~", "#", "let ", "state ", "dot ", "text ", "panel ", "columns ", "\n",
                                       "\r", " ", "°", "—", "\xF0\x9F", "\x80", "speed", "g", "1.5", "x"};
    std::uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int round = 0; round < 3000; ++round) {
        std::string document;
        const std::uint32_t length = next() % 40;
        for (std::uint32_t i = 0; i < length; ++i) document += pieces[next() % std::size(pieces)];
        std::size_t end = 0;
        for (const ColourSpan& s : colour_document(document)) {
            ASSERT_LT(s.start, s.end) << document;
            ASSERT_GE(s.start, end) << document;
            ASSERT_LE(s.end, document.size()) << document;
            end = s.end;
        }
        const auto candidates = completion_candidates(document, next() % (document.size() + 2));
        EXPECT_LE(candidates.size(), channel_count + function_count);
    }
}

std::vector<std::string_view> names(std::string_view text, std::optional<std::size_t> cursor) {
    std::vector<std::string_view> out;
    for (const CompletionCandidate& c : completion_candidates(text, cursor)) out.push_back(c.name);
    return out;
}

TEST(Completion, NamesForTheWordBeforeTheCursor) {
    using V = std::vector<std::string_view>;
    EXPECT_EQ(names("spe", 3).front(), "speed");
    EXPECT_EQ(names("speed", 5), V{});
    EXPECT_EQ(names("ab", 2), (V{"abs", "abs"}));
    EXPECT_EQ(names("abs", 3), (V{"abs", "abs"}));
    EXPECT_EQ(names("Revs = 12", 9), V{});
    EXPECT_EQ(names("x = 3 + 2", 9), V{});
    EXPECT_EQ(names("x = 3 + ", 8), V{});
    EXPECT_EQ(names("speed", std::nullopt), V{});
    EXPECT_EQ(names("Zzz = qq", 8), V{});
    // Only the part before the cursor counts.
    EXPECT_EQ(names("spxyz", 2).front(), "speed");

    const auto ab = completion_candidates("ab", 2);
    ASSERT_EQ(ab.size(), 2u);
    EXPECT_NE(ab[0].description, ab[1].description) << "the channel's description, then the function's";

    const V t = names("= t", 3);
    ASSERT_GE(t.size(), max_shown_candidates);
    EXPECT_EQ(V(t.begin(), t.begin() + max_shown_candidates),
              (V{"time", "throttle", "tyre_temp_fl", "tyre_temp_fr", "tyre_temp_rl", "tyre_temp_rr", "tyre_inner_fl",
                 "tyre_inner_fr"}));
}

}  // namespace
}  // namespace korvane::kvl
