#include "kvl/parse.h"

#include <gtest/gtest.h>

#include "error_cases.h"

#include <string>

#include "kvl/compile.h"
#include "kvl/words.h"

namespace korvane::kvl {
namespace {

std::string sexpr(const Expr& e, std::span<const std::string> names) {
    auto kids = [&] {
        std::string out;
        for (const Expr& c : e.children) out += " " + sexpr(c, names);
        return out;
    };
    switch (e.kind) {
        case ExprKind::Number: return shortest_float_text(e.number);
        case ExprKind::Channel: return std::string(channel_words()[e.index].name);
        case ExprKind::Name: return "$" + names[e.index];
        case ExprKind::Call: return "(" + e.text + kids() + ")";
        case ExprKind::Unary: return std::string(e.op == TokenKind::Minus ? "(neg" : "(not") + kids() + ")";
        case ExprKind::Binary: return "(" + token_text(Token{e.op, 0, {}, 0, 0}) + kids() + ")";
        case ExprKind::Conditional: return "(?" + kids() + ")";
        case ExprKind::Action: return "(" + e.text + " \"" + e.words + "\")";
    }
    return "?";
}

const std::vector<std::string> doc_names{"a", "b", "c", "d", "e", "speed"};

// The whole formula, as compile_formula reads it: the tree and nothing left over.
std::expected<std::string, FormulaError> parse(std::string_view text) {
    auto tokens = lex_formula(text);
    if (!tokens) return std::unexpected(tokens.error());
    Parser p{*tokens, 0, 0, doc_names};
    auto tree = parse_expression(p, 0);
    if (!tree) return std::unexpected(tree.error());
    EXPECT_EQ(p.position, tokens->size()) << text;
    EXPECT_EQ(p.depth, 0u);
    return sexpr(*tree, doc_names);
}

TEST(Parser, PrecedenceAndAssociativity) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"-2^2", "(^ (neg 2) 2)"},
        {"2^3^2", "(^ 2 (^ 3 2))"},
        {"a - -b", "(- $a (neg $b))"},
        {"2 * -3", "(* 2 (neg 3))"},
        {"1 + 2 * 3 - 4", "(- (+ 1 (* 2 3)) 4)"},
        {"8 / 4 % 3", "(% (/ 8 4) 3)"},
        {"not a and b", "(and (not $a) $b)"},
        {"not a == b", "(not (== $a $b))"},
        {"not a + 1", "(not (+ $a 1))"},
        {"a or b and c", "(or $a (and $b $c))"},
        {"a < b < c", "(< (< $a $b) $c)"},
        {"throttle + brake ? 1 : 0", "(? (+ throttle brake) 1 0)"},
        {"1 + (brake > 0.05 ? 1 : 0)", "(+ 1 (? (> brake 0.05) 1 0))"},
        {"a ? b : c ? d : e", "(? $a $b (? $c $d $e))"},
        {"if brake > 0.05 then 1 else 0", "(? (> brake 0.05) 1 0)"},
        {"brake > 0.05 ? 1 : 0", "(? (> brake 0.05) 1 0)"},
        {"hypot(lat_g, lon_g)", "(hypot lat_g lon_g)"},
        {"max()", "(max)"},
        {"abs", "abs"},
        {"abs(a)", "(abs $a)"},
        {"speed", "speed"},  // a channel wins over a document name spelled the same
        {"print \"hi {a}\"", "(print \"hi {a}\")"},
        {"((a))", "$a"},
    };
    for (const auto& [text, tree] : cases) {
        auto parsed = parse(text);
        ASSERT_TRUE(parsed) << text << ": " << formula_error_text(parsed.error());
        EXPECT_EQ(*parsed, tree) << text;
    }
}

TEST(Parser, Errors) {
    const testing::ErrorCase cases[] = {
        {"if brake then 1", "expected `else`, found `the end of the formula`", 14, 15},
        {"max(a,)", "expected a number, a channel or `(`, found `)`", 6, 7},
        {"(speed", "expected `)`, found `the end of the formula`", 1, 6},
        {"hypot(a, b", "expected `)` to close the arguments, found `the end of the formula`", 9, 10},
        {"a ? b", "expected `:` — a `?` needs the other half, found `the end of the formula`", 4, 5},
        {"a ? b , c", "expected `:` — a `?` needs the other half, found `,`", 6, 7},
        {"print", "`print` is not a channel or a function", 0, 5},
        {"foo + 1", "`foo` is not a channel or a function", 0, 3},
        {"\"words\"", "expected an action before the text, like `print \"…\"`, found `text`", 0, 7},
        {"* 2", "expected a number, a channel or `(`, found `*`", 0, 1},
        {"a +", "expected a number, a channel or `(`, found `the end of the formula`", 0, 0},
        {"Speed", "`Speed` is not a channel or a function", 0, 5},
    };
    for (const auto& c : cases) {
        auto parsed = parse(c.text);
        ASSERT_FALSE(parsed) << c.text;
        testing::expect_error(parsed.error(), c);
    }
}

std::string repeated(std::string_view piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

TEST(Parser, NestingIsBounded) {
    const auto nested = [](int n) { return repeated("(", n) + "1" + repeated(")", n); };
    EXPECT_TRUE(parse(nested(31)));
    ASSERT_FALSE(parse(nested(32)));
    EXPECT_EQ(parse(nested(32)).error().kind, FormulaErrorKind::TooDeep);
    // Right-associative carets nest; left-associative pluses loop, and their chain is bounded
    // because the tree it builds is as deep as the chain is long.
    ASSERT_FALSE(parse("1" + repeated("^1", 32)));
    EXPECT_EQ(parse("1" + repeated("^1", 32)).error().kind, FormulaErrorKind::TooDeep);
    EXPECT_TRUE(parse("1" + repeated("+1", 511)));
    EXPECT_FALSE(parse("1" + repeated("+1", 512)));
    EXPECT_FALSE(parse(repeated("-", 40) + "1"));
    EXPECT_FALSE(parse(nested(100000)));
}

}  // namespace
}  // namespace korvane::kvl
