#pragma once

// The formula compiler: one formula text into a flat list of stack operations with the side
// data some of them refer to (lap aggregates, lap curves, actions). The one entry point for
// every formula of the program.
//
//   auto f = kvl::compile_formula("clamp(g / 1.6 * 100, 0, 100)", names);  // names: {"g"}
//   float v = kvl::eval_formula(*f, sample, values, nullptr);

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kvl/lex.h"
#include "kvl/parse.h"
#include "kvl/words.h"
#include "modules/saved_channels.h"

namespace korvane::kvl {

struct FormulaOp {
    std::uint8_t opcode = 0;
    float number = 0.0f;      // opcode 0
    std::uint32_t index = 0;  // opcodes 1-4 and 42-44

    friend bool operator==(const FormulaOp&, const FormulaOp&) = default;
};

struct LapAggregate;
struct LapCurve;
struct FormulaAction;

struct Formula {
    std::vector<FormulaOp> operations;
    std::vector<LapAggregate> aggregates;
    std::vector<float> aggregate_values;  // one per aggregate; NaN until the lap values are prepared
    std::vector<LapCurve> curves;
    std::vector<FormulaAction> actions;
};

struct Sentence {
    std::vector<SentencePiece> pieces;
    std::vector<Formula> formulas;  // one per hole, in order
};

enum class AggregateKind : std::uint8_t { Highest = 0, Lowest = 1, Average = 2 };
enum class CurveLap : std::uint8_t { Best = 0, Last = 1 };

struct LapAggregate {
    AggregateKind kind = AggregateKind::Highest;
    Formula inner;
};

struct LapCurve {
    Formula inner;
    CurveLap lap = CurveLap::Best;
    std::vector<std::pair<float, float>> points;  // (lap position, value), ascending position
};

struct FormulaAction {
    ActionCode code = ActionCode::Print;
    Sentence sentence;
};

std::expected<Formula, FormulaError> compile_formula(std::string_view text, std::span<const std::string> names);

// Compiles each hole of the pieces with the names, in order; the first failure is returned as
// it is (its span is relative to the hole's formula).
std::expected<Sentence, FormulaError> compile_formula_list(std::vector<SentencePiece> pieces,
                                                           std::span<const std::string> names);

// The entries whose formula compiles on its own (no names), in their order.
std::vector<Saved> usable_saved_channels(std::span<const Saved> saved);

// Whether the formula or one of its lap functions' inner formulas holds an action.
bool holds_action(const Formula& formula);

}  // namespace korvane::kvl
