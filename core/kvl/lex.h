#pragma once

// The formula lexer: one line of formula text into tokens, each with the bytes it came from,
// so later stages can point at the exact spot. The same lexer classes the tokens of an editor
// line for colouring (`line_tokens`) and finds the word being typed (`word_at_cursor`).
//
//   auto tokens = kvl::lex_formula("speed * 3.6");   // Name, Star, Number
//   if (!tokens) show(kvl::formula_error_text(tokens.error()));

#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvane::kvl {

enum class TokenKind : std::uint8_t {
    Number = 0,
    Name,
    Text,
    Plus,
    Minus,
    Star,
    Slash,
    Percent,
    Caret,
    LeftParen,
    RightParen,
    Comma,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    EqualEqual,
    NotEqual,
    If,
    Then,
    Else,
    Question,
    Colon,
    And,
    Or,
    Not,
};

struct Token {
    TokenKind kind = TokenKind::Number;
    float number = 0.0f;
    std::string text;  // a Name's name, a Text's contents
    std::size_t start = 0;
    std::size_t end = 0;
};

enum class TokenClass : std::uint8_t { Number = 0, Channel, Function, Keyword, Operator, Punctuation, Unknown };

// How deep a formula's tree may be, brackets or not. A chain like `1+1+…+1` builds a tree as
// deep as it is long, and every pass over the tree recurses: this bounds that depth as the
// bracket limit bounds nesting. A wide formula (lets put into lets) stays shallow; no
// hand-written chain comes near it.
inline constexpr std::size_t max_formula_height = 512;

enum class FormulaErrorKind : std::uint8_t {
    BadCharacter = 0,
    UnknownName,
    WrongArgumentCount,
    Expected,
    Empty,
    Message,
    TooDeep,
    At,
};

// The one error of the formula front end. Only the fields of its kind are used: BadCharacter
// `character`; UnknownName `text` (the name); WrongArgumentCount `takes`, `given`, `text`;
// Expected `expected`, `found`; Message `text`; At `start`, `end`, `inner`.
struct FormulaError {
    FormulaErrorKind kind = FormulaErrorKind::Empty;
    char32_t character = 0;
    std::string text;
    std::size_t takes = 0;
    std::size_t given = 0;
    std::string expected;
    std::string found;
    std::size_t start = 0;
    std::size_t end = 0;
    std::shared_ptr<const FormulaError> inner;

    static FormulaError bad_character(char32_t c);
    static FormulaError unknown_name(std::string name);
    static FormulaError wrong_argument_count(std::size_t takes, std::size_t given, std::string name);
    static FormulaError expected_found(std::string expected, std::string found);
    static FormulaError empty();
    static FormulaError message(std::string text);
    static FormulaError too_deep();
    static FormulaError too_long_chain();
};

// The error marked with the bytes it is about; unchanged when the span is empty.
FormulaError at_span(std::size_t start, std::size_t end, FormulaError inner);

std::expected<std::vector<Token>, FormulaError> lex_formula(std::string_view text);

std::string token_text(const Token& token);

// The shortest decimal that reads back to the same float, never with an exponent.
std::string shortest_float_text(float value);

struct ClassedRange {
    std::size_t start = 0;
    std::size_t end = 0;
    TokenClass token_class = TokenClass::Unknown;

    friend bool operator==(const ClassedRange&, const ClassedRange&) = default;
};

std::vector<ClassedRange> line_tokens(std::string_view line);

std::optional<std::pair<std::size_t, std::size_t>> word_at_cursor(std::string_view line, std::size_t cursor);

std::string formula_error_text(const FormulaError& error);
// The same with every backtick removed.
std::string formula_error_plain_text(const FormulaError& error);

}  // namespace korvane::kvl
