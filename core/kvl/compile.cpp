#include "kvl/compile.h"

#include <limits>

namespace korvane::kvl {
namespace {

constexpr float no_value = std::numeric_limits<float>::quiet_NaN();

struct Builder {
    Formula formula;
    std::span<const std::string> names;
};

std::expected<void, FormulaError> compile_expression(const Expr& node, Builder& out);

void emit(Builder& out, std::uint8_t opcode, float number = 0.0f, std::uint32_t index = 0) {
    out.formula.operations.push_back({opcode, number, index});
}

void finish(Formula& formula) { formula.aggregate_values.assign(formula.aggregates.size(), no_value); }

std::expected<Formula, FormulaError> compile_inner(const Expr& node, std::span<const std::string> names) {
    Builder inner{{}, names};
    if (auto done = compile_expression(node, inner); !done) return std::unexpected(std::move(done.error()));
    finish(inner.formula);
    return std::move(inner.formula);
}

std::uint8_t binary_opcode(TokenKind op) {
    switch (op) {
        case TokenKind::Plus: return 5;
        case TokenKind::Minus: return 6;
        case TokenKind::Star: return 7;
        case TokenKind::Slash: return 8;
        case TokenKind::Percent: return 9;
        case TokenKind::Caret: return 10;
        case TokenKind::Less: return 13;
        case TokenKind::LessEqual: return 14;
        case TokenKind::Greater: return 15;
        case TokenKind::GreaterEqual: return 16;
        case TokenKind::EqualEqual: return 17;
        case TokenKind::NotEqual: return 18;
        case TokenKind::And: return 19;
        default: return 20;  // Or: the parser makes Binary nodes of no other token
    }
}

std::expected<void, FormulaError> compile_call(const Expr& node, Builder& out) {
    const FunctionWord* function = find_function(node.text);
    if (function == nullptr) {
        return std::unexpected(at_span(node.start, node.end, FormulaError::unknown_name(node.text)));
    }
    if (node.children.size() != function->arguments) {
        return std::unexpected(at_span(
            node.start, node.end,
            FormulaError::wrong_argument_count(function->arguments, node.children.size(), node.text)));
    }
    if (function->op != lap_function_op) {
        for (const Expr& argument : node.children) {
            if (auto done = compile_expression(argument, out); !done) return done;
        }
        emit(out, function->op);
        return {};
    }
    auto inner = compile_inner(node.children.front(), out.names);
    if (!inner) return std::unexpected(std::move(inner.error()));
    if (node.text == "best" || node.text == "last") {
        const auto index = static_cast<std::uint32_t>(out.formula.curves.size());
        out.formula.curves.push_back({std::move(*inner), node.text == "best" ? CurveLap::Best : CurveLap::Last, {}});
        emit(out, 3, 0.0f, index);
        return {};
    }
    const AggregateKind kind = node.text == "highest"  ? AggregateKind::Highest
                               : node.text == "lowest" ? AggregateKind::Lowest
                                                       : AggregateKind::Average;
    const auto index = static_cast<std::uint32_t>(out.formula.aggregates.size());
    out.formula.aggregates.push_back({kind, std::move(*inner)});
    emit(out, 4, 0.0f, index);
    return {};
}

std::expected<void, FormulaError> compile_action(const Expr& node, Builder& out) {
    const ActionWord* word = find_action(node.text);
    const ActionCode code = word != nullptr ? word->code : ActionCode::Print;
    auto pieces = parse_sentence(node.words);
    if (!pieces) return std::unexpected(at_span(node.start, node.end, FormulaError::message(std::move(pieces.error()))));
    auto sentence = compile_formula_list(std::move(*pieces), out.names);
    if (!sentence) return std::unexpected(at_span(node.start, node.end, std::move(sentence.error())));
    const auto index = static_cast<std::uint32_t>(out.formula.actions.size());
    out.formula.actions.push_back({code, std::move(*sentence)});
    emit(out, 44, 0.0f, index);
    return {};
}

std::expected<void, FormulaError> compile_expression(const Expr& node, Builder& out) {
    switch (node.kind) {
        case ExprKind::Number: emit(out, 0, node.number); return {};
        case ExprKind::Channel: emit(out, 1, 0.0f, node.index); return {};
        case ExprKind::Name: emit(out, 2, 0.0f, node.index); return {};
        case ExprKind::Unary:
            if (auto done = compile_expression(node.children.front(), out); !done) return done;
            emit(out, node.op == TokenKind::Minus ? 11 : 12);
            return {};
        case ExprKind::Binary:
            if (auto done = compile_expression(node.children[0], out); !done) return done;
            if (auto done = compile_expression(node.children[1], out); !done) return done;
            emit(out, binary_opcode(node.op));
            return {};
        case ExprKind::Conditional: {
            if (auto done = compile_expression(node.children[0], out); !done) return done;
            const std::size_t jump_if_false = out.formula.operations.size();
            emit(out, 42);
            if (auto done = compile_expression(node.children[1], out); !done) return done;
            const std::size_t jump = out.formula.operations.size();
            emit(out, 43);
            out.formula.operations[jump_if_false].index = static_cast<std::uint32_t>(out.formula.operations.size());
            if (auto done = compile_expression(node.children[2], out); !done) return done;
            out.formula.operations[jump].index = static_cast<std::uint32_t>(out.formula.operations.size());
            return {};
        }
        case ExprKind::Call: return compile_call(node, out);
        case ExprKind::Action: return compile_action(node, out);
    }
    return {};
}

}  // namespace

std::expected<Formula, FormulaError> compile_formula(std::string_view text, std::span<const std::string> names) {
    auto tokens = lex_formula(text);
    if (!tokens) return std::unexpected(std::move(tokens.error()));
    Parser parser{*tokens, 0, 0, names};
    auto tree = parse_expression(parser, 0);
    if (!tree) return std::unexpected(std::move(tree.error()));
    if (parser.position < tokens->size()) {
        const Token& left = (*tokens)[parser.position];
        return std::unexpected(
            at_span(left.start, left.end, FormulaError::expected_found("the end of the formula", token_text(left))));
    }
    return compile_inner(*tree, names);
}

std::expected<Sentence, FormulaError> compile_formula_list(std::vector<SentencePiece> pieces,
                                                           std::span<const std::string> names) {
    Sentence sentence;
    for (const SentencePiece& piece : pieces) {
        if (!piece.hole) continue;
        auto formula = compile_formula(piece.text, names);
        if (!formula) return std::unexpected(std::move(formula.error()));
        sentence.formulas.push_back(std::move(*formula));
    }
    sentence.pieces = std::move(pieces);
    return sentence;
}

std::vector<Saved> usable_saved_channels(std::span<const Saved> saved) {
    std::vector<Saved> usable;
    for (const Saved& entry : saved) {
        if (compile_formula(entry.formula, {})) usable.push_back(entry);
    }
    return usable;
}

bool holds_action(const Formula& formula) {
    if (!formula.actions.empty()) return true;
    for (const LapAggregate& a : formula.aggregates) {
        if (holds_action(a.inner)) return true;
    }
    for (const LapCurve& c : formula.curves) {
        if (holds_action(c.inner)) return true;
    }
    return false;
}

}  // namespace korvane::kvl
