#include "kvl/parse.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "kvl/words.h"

namespace korvane::kvl {
namespace {

struct Powers {
    std::uint8_t left;
    std::uint8_t right;
};

std::optional<Powers> binary_powers(TokenKind kind) {
    switch (kind) {
        case TokenKind::Or: return Powers{1, 2};
        case TokenKind::And: return Powers{2, 3};
        case TokenKind::Less:
        case TokenKind::LessEqual:
        case TokenKind::Greater:
        case TokenKind::GreaterEqual:
        case TokenKind::EqualEqual:
        case TokenKind::NotEqual: return Powers{4, 5};
        case TokenKind::Plus:
        case TokenKind::Minus: return Powers{5, 6};
        case TokenKind::Star:
        case TokenKind::Slash:
        case TokenKind::Percent: return Powers{6, 7};
        case TokenKind::Caret: return Powers{8, 7};
        default: return std::nullopt;
    }
}

const Token* peek(const Parser& p, std::size_t ahead = 0) {
    return p.position + ahead < p.tokens.size() ? &p.tokens[p.position + ahead] : nullptr;
}

Token simple(TokenKind kind) { return Token{kind, 0.0f, {}, 0, 0}; }

constexpr std::string_view operand_expected = "a number, a channel or `(`";

// The node's height from its children's; false past max_formula_height.
bool set_height(Expr& node) {
    std::uint32_t tallest = 0;
    for (const Expr& child : node.children) tallest = std::max(tallest, child.height);
    node.height = tallest + 1;
    return node.height <= max_formula_height;
}

struct DepthGuard {
    Parser& parser;
    explicit DepthGuard(Parser& p) : parser(p) { ++parser.depth; }
    ~DepthGuard() { --parser.depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

std::expected<Expr, FormulaError> parse_name(Parser& p, const Token& name) {
    const Token* next = peek(p);
    if (next != nullptr && next->kind == TokenKind::LeftParen) {
        ++p.position;
        Expr call;
        call.kind = ExprKind::Call;
        call.text = name.text;
        call.start = name.start;
        call.end = name.end;
        const Token* after = peek(p);
        if (after == nullptr || after->kind != TokenKind::RightParen) {
            for (;;) {
                auto argument = parse_expression(p, 0);
                if (!argument) return std::unexpected(std::move(argument.error()));
                call.children.push_back(std::move(*argument));
                const Token* comma = peek(p);
                if (comma == nullptr || comma->kind != TokenKind::Comma) break;
                ++p.position;
            }
        }
        if (auto closed = expect_token(p, simple(TokenKind::RightParen), "`)` to close the arguments"); !closed) {
            return std::unexpected(std::move(closed.error()));
        }
        if (!set_height(call)) return std::unexpected(FormulaError::too_long_chain());
        return call;
    }
    if (next != nullptr && next->kind == TokenKind::Text && find_action(name.text) != nullptr) {
        ++p.position;
        Expr action;
        action.kind = ExprKind::Action;
        action.start = name.start;
        action.end = name.end;
        action.text = name.text;
        action.words = next->text;
        return action;
    }
    if (const auto row = find_channel(name.text)) {
        Expr channel;
        channel.kind = ExprKind::Channel;
        channel.index = *row;
        return channel;
    }
    for (std::size_t i = 0; i < p.names.size(); ++i) {
        if (p.names[i] == name.text) {
            Expr named;
            named.kind = ExprKind::Name;
            named.index = static_cast<std::uint32_t>(i);
            return named;
        }
    }
    return std::unexpected(at_span(name.start, name.end, FormulaError::unknown_name(name.text)));
}

std::expected<Expr, FormulaError> prefixed(Parser& p, TokenKind op, std::uint8_t level) {
    auto operand = parse_expression(p, level);
    if (!operand) return operand;
    Expr unary;
    unary.kind = ExprKind::Unary;
    unary.op = op;
    unary.children.push_back(std::move(*operand));
    if (!set_height(unary)) return std::unexpected(FormulaError::too_long_chain());
    return unary;
}

// The two values of a conditional, around the token that parts them (`:` or `else`).
std::expected<Expr, FormulaError> conditional(Parser& p, Expr condition, TokenKind between,
                                              std::string_view between_text) {
    auto yes = parse_expression(p, 0);
    if (!yes) return yes;
    if (auto parted = expect_token(p, simple(between), between_text); !parted) {
        return std::unexpected(std::move(parted.error()));
    }
    auto no = parse_expression(p, 0);
    if (!no) return no;
    Expr e;
    e.kind = ExprKind::Conditional;
    e.children.push_back(std::move(condition));
    e.children.push_back(std::move(*yes));
    e.children.push_back(std::move(*no));
    if (!set_height(e)) return std::unexpected(FormulaError::too_long_chain());
    return e;
}

}  // namespace

std::expected<Expr, FormulaError> parse_expression(Parser& p, std::uint8_t level) {
    DepthGuard guard(p);
    if (p.depth > max_formula_depth) return std::unexpected(FormulaError::too_deep());
    auto left = parse_primary(p);
    if (!left) return left;
    while (const Token* next = peek(p)) {
        if (const auto powers = binary_powers(next->kind); powers && powers->left >= level) {
            const TokenKind op = next->kind;
            ++p.position;
            auto right = parse_expression(p, powers->right);
            if (!right) return right;
            Expr binary;
            binary.kind = ExprKind::Binary;
            binary.op = op;
            binary.children.push_back(std::move(*left));
            binary.children.push_back(std::move(*right));
            if (!set_height(binary)) return std::unexpected(FormulaError::too_long_chain());
            *left = std::move(binary);
            continue;
        }
        if (level == 0 && next->kind == TokenKind::Question) {
            ++p.position;
            return conditional(p, std::move(*left), TokenKind::Colon, "`:` — a `?` needs the other half");
        }
        break;
    }
    return left;
}

std::expected<Expr, FormulaError> parse_primary(Parser& p) {
    const Token* next = peek(p);
    if (next == nullptr) {
        return std::unexpected(FormulaError::expected_found(std::string(operand_expected), "the end of the formula"));
    }
    const Token& token = *next;
    ++p.position;
    switch (token.kind) {
        case TokenKind::Number: {
            Expr number;
            number.kind = ExprKind::Number;
            number.number = token.number;
            return number;
        }
        case TokenKind::Name: return parse_name(p, token);
        case TokenKind::Text:
            return std::unexpected(at_span(
                token.start, token.end,
                FormulaError::expected_found("an action before the text, like `print \"…\"`", "text")));
        case TokenKind::Minus: return prefixed(p, TokenKind::Minus, 9);
        case TokenKind::Not: return prefixed(p, TokenKind::Not, 3);
        case TokenKind::LeftParen: {
            auto inner = parse_expression(p, 0);
            if (!inner) return inner;
            if (auto closed = expect_token(p, simple(TokenKind::RightParen), "`)`"); !closed) {
                return std::unexpected(std::move(closed.error()));
            }
            return inner;
        }
        case TokenKind::If: {
            auto condition = parse_expression(p, 0);
            if (!condition) return condition;
            if (auto then = expect_token(p, simple(TokenKind::Then), "`then`"); !then) {
                return std::unexpected(std::move(then.error()));
            }
            return conditional(p, std::move(*condition), TokenKind::Else, "`else`");
        }
        default:
            return std::unexpected(at_span(token.start, token.end,
                                           FormulaError::expected_found(std::string(operand_expected), token_text(token))));
    }
}

std::expected<void, FormulaError> expect_token(Parser& p, const Token& expected, std::string_view expected_text) {
    const Token* next = peek(p);
    if (next == nullptr) {
        FormulaError error = FormulaError::expected_found(std::string(expected_text), "the end of the formula");
        if (!p.tokens.empty()) return std::unexpected(at_span(p.tokens.back().start, p.tokens.back().end, std::move(error)));
        return std::unexpected(std::move(error));
    }
    ++p.position;
    bool same = next->kind == expected.kind;
    if (same && next->kind == TokenKind::Number) same = next->number == expected.number;
    if (same && (next->kind == TokenKind::Name || next->kind == TokenKind::Text)) same = next->text == expected.text;
    if (same) return {};
    return std::unexpected(at_span(next->start, next->end,
                                   FormulaError::expected_found(std::string(expected_text), token_text(*next))));
}

}  // namespace korvane::kvl
