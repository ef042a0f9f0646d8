#pragma once

// The formula parser: a token list into an expression tree by precedence climbing. Bare names
// are resolved on the way: a channel first, else one of the caller's names (a document's slots).

#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

#include "kvl/lex.h"

namespace korvane::kvl {

// Deeper nesting than this is TooDeep; with max_formula_height it bounds every later
// recursion over the tree.
inline constexpr std::size_t max_formula_depth = 32;

enum class ExprKind : std::uint8_t { Number, Channel, Name, Call, Unary, Binary, Conditional, Action };

// One node; only the fields of its kind are used. Number `number`; Channel and Name `index`;
// Call `text` (the name as written), `start`/`end` (the name's bytes), `children` (arguments);
// Unary `op`, one child; Binary `op`, two children; Conditional three children (condition,
// when true, when false); Action `start`/`end` (the word's bytes), `text` (the word),
// `words` (the quoted contents).
struct Expr {
    ExprKind kind = ExprKind::Number;
    float number = 0.0f;
    std::uint32_t index = 0;
    TokenKind op = TokenKind::Plus;
    std::string text;
    std::string words;
    std::size_t start = 0;
    std::size_t end = 0;
    std::vector<Expr> children;
    std::uint32_t height = 1;  // the longest way down to a leaf, this node counted
};

struct Parser {
    std::span<const Token> tokens;
    std::size_t position = 0;
    std::size_t depth = 0;
    std::span<const std::string> names;
};

std::expected<Expr, FormulaError> parse_expression(Parser& parser, std::uint8_t level);
std::expected<Expr, FormulaError> parse_primary(Parser& parser);
std::expected<void, FormulaError> expect_token(Parser& parser, const Token& expected, std::string_view expected_text);

}  // namespace korvane::kvl
