#include "kvl/lex.h"

#include <gtest/gtest.h>

#include "error_cases.h"

namespace korvane::kvl {
namespace {

using K = TokenKind;

std::vector<K> kinds(std::string_view text) {
    std::vector<K> out;
    const auto tokens = lex_formula(text).value();
    for (const Token& t : tokens) out.push_back(t.kind);
    return out;
}

TEST(Lexer, TokenKinds) {
    struct Case {
        std::string_view text;
        std::vector<K> kinds;
    };
    const Case cases[] = {
        {"speed*3.6", {K::Name, K::Star, K::Number}},
        {"1e3", {K::Number, K::Name}},
        {"-4", {K::Minus, K::Number}},
        {"x == 1", {K::Name, K::EqualEqual, K::Number}},
        {"a<=b>=c<d>e!=f", {K::Name, K::LessEqual, K::Name, K::GreaterEqual, K::Name, K::Less, K::Name, K::Greater,
                            K::Name, K::NotEqual, K::Name}},
        {"if a then b else c", {K::If, K::Name, K::Then, K::Name, K::Else, K::Name}},
        {"IF x THEN 1 ELSE 2", {K::Name, K::Name, K::Name, K::Number, K::Name, K::Number}},
        {"not a and b or c", {K::Not, K::Name, K::And, K::Name, K::Or, K::Name}},
        {"a ? b : c", {K::Name, K::Question, K::Name, K::Colon, K::Name}},
        {"f(a, b) % 2 ^ 3 / 4 + 5", {K::Name, K::LeftParen, K::Name, K::Comma, K::Name, K::RightParen, K::Percent,
                                     K::Number, K::Caret, K::Number, K::Slash, K::Number, K::Plus, K::Number}},
        {"print \"hi {x}\"", {K::Name, K::Text}},
        {"\u00A0speed\u3000", {K::Name}},
    };
    for (const Case& c : cases) EXPECT_EQ(kinds(c.text), c.kinds) << c.text;
}

TEST(Lexer, NumbersNamesTextsAndTheirSpans) {
    auto t = lex_formula("speed * .5").value();
    EXPECT_FLOAT_EQ(t[2].number, 0.5f);
    EXPECT_EQ(t[2].start, 8u);
    EXPECT_EQ(t[2].end, 10u);
    EXPECT_FLOAT_EQ(lex_formula("5.").value()[0].number, 5.0f);
    EXPECT_FLOAT_EQ(lex_formula("3.6").value()[0].number, 3.6f);
    EXPECT_EQ(lex_formula("1e3").value()[1].text, "e3");
    EXPECT_EQ(lex_formula("tyre_temp_fl").value()[0].text, "tyre_temp_fl");
    EXPECT_EQ(lex_formula("_x1").value()[0].text, "_x1");
    // Any script's letters, and a superscript two is numeric so it belongs to the name.
    EXPECT_EQ(lex_formula("скорость²+1").value()[0].text, "скорость²");
    auto text = lex_formula("warn \"a — b\"").value();
    EXPECT_EQ(text[1].text, "a — b");
    EXPECT_EQ(text[1].start, 5u);
    EXPECT_EQ(text[1].end, std::string_view("warn \"a — b\"").size());
    // Keywords give up their text.
    EXPECT_TRUE(lex_formula("and").value()[0].text.empty());
}

TEST(Lexer, Errors) {
    const testing::ErrorCase cases[] = {
        {"a.b", "there is no `.` in KVL", 1, 2},
        {"x = 1", "expected `==` to compare two things, found `=`", 2, 3},
        {"speed > 3 # note", "there is no `#` in KVL", 10, 11},
        {"a ! b", "there is no `!` in KVL", 2, 3},
        {"x ; y", "there is no `;` in KVL", 2, 3},
        {"print \"open", "expected a `\"` to close the text, found `the end of the line`", 6, 11},
        {"1.2.3", "expected a number, found `1.2.3`", 0, 0},
        {"", "there is no formula here", 0, 0},
        {" \t  ", "there is no formula here", 0, 0},
        {"a € b", "there is no `€` in KVL", 2, 5},
    };
    for (const auto& c : cases) {
        auto lexed = lex_formula(c.text);
        ASSERT_FALSE(lexed) << c.text;
        testing::expect_error(lexed.error(), c);
    }
}

TEST(Lexer, InvalidBytesAreBadCharactersNotCrashes) {
    auto lexed = lex_formula("a \xff b");
    ASSERT_FALSE(lexed);
    EXPECT_EQ(lexed.error().start, 2u);
    EXPECT_EQ(lexed.error().end, 3u);
}

TEST(ErrorText, PlainTextDropsBackticks) {
    EXPECT_EQ(formula_error_plain_text(lex_formula("x = 1").error()), "expected == to compare two things, found =");
    EXPECT_EQ(formula_error_text(FormulaError::wrong_argument_count(3, 1, "clamp")),
              "`clamp` takes 3 argument(s), and was given 1");
    EXPECT_EQ(formula_error_text(FormulaError::unknown_name("foo")), "`foo` is not a channel or a function");
    EXPECT_EQ(formula_error_text(FormulaError::too_deep()), "this formula is nested too deeply to read");
    EXPECT_EQ(at_span(3, 3, FormulaError::empty()).kind, FormulaErrorKind::Empty);
}

TEST(TokenText, NumbersInTheirShortestFormWithoutExponent) {
    auto number = [](float v) { return token_text(Token{K::Number, v, {}, 0, 0}); };
    EXPECT_EQ(number(3.0f), "3");
    EXPECT_EQ(number(0.5f), "0.5");
    EXPECT_EQ(number(3.6f), "3.6");
    EXPECT_EQ(number(1e20f), "100000000000000000000");
    EXPECT_EQ(number(0.00015f), "0.00015");
    EXPECT_EQ(number(1234.5f), "1234.5");
    EXPECT_EQ(number(0.0f), "0");
    EXPECT_EQ(token_text(Token{K::Text, 0, "hi", 0, 0}), "\"hi\"");
    EXPECT_EQ(token_text(Token{K::GreaterEqual, 0, {}, 0, 0}), ">=");
}

TEST(LineTokens, ClassesAndTheUnreadTail) {
    using C = TokenClass;
    const std::vector<ClassedRange> expected{
        {0, 3, C::Function}, {3, 4, C::Punctuation}, {4, 9, C::Channel}, {9, 10, C::Punctuation},
        {11, 12, C::Operator}, {13, 16, C::Unknown}, {17, 22, C::Unknown},
    };
    EXPECT_EQ(line_tokens("abs(speed) + foo # bar"), expected);
    EXPECT_EQ(line_tokens("abs"), (std::vector<ClassedRange>{{0, 3, C::Channel}}));
    EXPECT_EQ(line_tokens("print"), (std::vector<ClassedRange>{{0, 5, C::Keyword}}));
    EXPECT_EQ(line_tokens("foo(1)")[0].token_class, C::Unknown);
    EXPECT_EQ(line_tokens("if 2 then \"x\"")[3].token_class, C::Punctuation);
    EXPECT_TRUE(line_tokens("").empty());
    EXPECT_TRUE(line_tokens("  \t ").empty());
    EXPECT_TRUE(line_tokens("1.2.3 + x").empty());
}

TEST(WordAtCursor, FindsTheWordBeingTyped) {
    struct Case {
        std::string_view line;
        std::size_t cursor;
        std::optional<std::pair<std::size_t, std::size_t>> word;
    };
    const Case cases[] = {
        {"lat_g + sp", 10, std::pair<std::size_t, std::size_t>{8, 10}},
        {"lat_g + sp", 8, std::nullopt},
        {"x + 12", 6, std::nullopt},
        {"lat_g + sp", 0, std::nullopt},
        {"lat_g + sp", 3, std::pair<std::size_t, std::size_t>{0, 5}},
        {"lat_g + sp", 99, std::pair<std::size_t, std::size_t>{8, 10}},
        {"été", 1, std::nullopt},  // inside a two-byte character
        {"été", 2, std::pair<std::size_t, std::size_t>{0, 5}},
    };
    for (const Case& c : cases) EXPECT_EQ(word_at_cursor(c.line, c.cursor), c.word) << c.line << " @" << c.cursor;
}

}  // namespace
}  // namespace korvane::kvl
