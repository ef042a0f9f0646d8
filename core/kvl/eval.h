#pragma once

// The formula evaluator: a compiled formula run on one sample as a small stack machine. It
// never fails and never trusts its operation list: every fault gives NaN, which the screens
// show as "—". Also the sentence writer and the preparation of the lap functions' data.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kvl/compile.h"
#include "telemetry/sample.h"

namespace korvane::kvl {

inline constexpr std::size_t eval_stack_size = 64;

struct ActionOutput {
    std::string text;
    ActionCode code = ActionCode::Print;

    friend bool operator==(const ActionOutput&, const ActionOutput&) = default;
};

// `values` are read by the Name operations, in the order of the names the formula was
// compiled with; `output` (may be null) receives the lines of actions that ran.
float eval_formula(const Formula& formula, const Sample& sample, std::span<const float> values,
                   std::vector<ActionOutput>* output);

// The sentence with its holes filled: "—" for every hole without a sample, without a
// formula or whose value is not finite; fixed decimals otherwise, ties to even.
std::string format_sentence(const Sentence& sentence, const Sample* sample, std::span<const float> values);

// A value with exactly this many decimals, ties to even on the exact float; "—" when not finite.
std::string format_value(float value, unsigned decimals);

// Whether every value the formula gives is a whole number because of what it reads: a whole
// channel (gear, rpm), a rounding or a comparison, combined only by operations that keep
// numbers whole. A formula of literals alone, or with a name, a lap function or a choice in it,
// answers false, so a doubt keeps the decimals.
bool gives_whole_numbers(const Formula& formula);

// Fills the aggregate values over `samples` and the curves' points from the best and last
// laps, inner formulas first.
void prepare_lap_values(Formula& formula, std::span<const Sample> samples, std::span<const Sample> best_lap,
                        std::span<const Sample> last_lap);

}  // namespace korvane::kvl
