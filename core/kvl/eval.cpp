#include "kvl/eval.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace korvane::kvl {
namespace {

constexpr float no_value = std::numeric_limits<float>::quiet_NaN();
constexpr float to_radians = 0.017453292f;
constexpr float to_degrees = 57.29578f;

bool truthy(float v) { return v != 0.0f && !std::isnan(v); }
float flag(bool b) { return b ? 1.0f : 0.0f; }

float clamped_position(float p) {
    if (std::isnan(p)) return 0.0f;
    return std::clamp(p, 0.0f, 1.0f);
}

float nan_min(float a, float b) {
    if (std::isnan(a)) return b;
    if (std::isnan(b)) return a;
    return std::min(a, b);
}

float nan_max(float a, float b) {
    if (std::isnan(a)) return b;
    if (std::isnan(b)) return a;
    return std::max(a, b);
}

float clamp_value(float a, float b, float c) {
    const float lo = nan_min(b, c);
    const float hi = nan_max(b, c);
    if (std::isnan(a) || std::isnan(lo)) return no_value;
    return std::min(std::max(a, lo), hi);
}

float curve_at(const LapCurve& curve, float p) {
    const auto& points = curve.points;
    if (points.empty()) return no_value;
    const auto it = std::ranges::lower_bound(points, p, {}, &std::pair<float, float>::first);
    if (it == points.end()) return points.back().second;
    if (it == points.begin()) return it->second;
    const auto& before = *(it - 1);
    if (before.first < it->first) {
        const float t = (p - before.first) / (it->first - before.first);
        return before.second + (it->second - before.second) * t;
    }
    return before.second;
}

float unary(std::uint8_t opcode, float b) {
    switch (opcode) {
        case 11: return -b;
        case 12: return flag(!truthy(b));
        case 21: return std::fabs(b);
        case 22: return b < 0.0f ? no_value : std::sqrt(b);
        case 23: return std::sin(b * to_radians);
        case 24: return std::cos(b * to_radians);
        case 25: return std::tan(b * to_radians);
        case 26: return std::asin(b) * to_degrees;
        case 27: return std::acos(b) * to_degrees;
        case 28: return std::atan(b) * to_degrees;
        case 30: return b > 0.0f ? std::log(b) : no_value;
        case 31: return b > 0.0f ? std::log10(b) : no_value;
        case 32: return std::exp(b);
        case 33: return std::floor(b);
        case 34: return std::ceil(b);
        case 35: return std::round(b);
        case 36: return b < 0.0f ? -1.0f : (b > 0.0f ? 1.0f : 0.0f);
        default: return no_value;
    }
}

float binary(std::uint8_t opcode, float a, float b) {
    switch (opcode) {
        case 5: return a + b;
        case 6: return a - b;
        case 7: return a * b;
        case 8: return b == 0.0f ? no_value : a / b;
        case 9: return b == 0.0f ? no_value : std::fmod(a, b);
        case 10: return std::pow(a, b);
        case 13: return flag(a < b);
        case 14: return flag(a <= b);
        case 15: return flag(a > b);
        case 16: return flag(a >= b);
        case 17: return flag(a == b);
        case 18: return flag(a != b);
        case 19: return flag(truthy(a) && truthy(b));
        case 20: return flag(truthy(a) || truthy(b));
        case 29: return std::atan2(a, b) * to_degrees;
        case 37: return nan_min(a, b);
        case 38: return nan_max(a, b);
        case 39: return std::hypot(a, b);
        default: return no_value;
    }
}

int pops_of(std::uint8_t opcode) {
    if (opcode <= 4 || opcode == 43 || opcode == 44) return 0;
    if (opcode == 11 || opcode == 12 || (opcode >= 21 && opcode <= 28) || (opcode >= 30 && opcode <= 36) ||
        opcode == 42) {
        return 1;
    }
    if (opcode == 40 || opcode == 41) return 3;
    return 2;
}

}  // namespace

float eval_formula(const Formula& formula, const Sample& sample, std::span<const float> values,
                   std::vector<ActionOutput>* output) {
    const auto& ops = formula.operations;
    if (ops.empty()) return no_value;
    const float position = clamped_position(sample.distance);
    std::array<float, eval_stack_size> stack;
    std::size_t depth = 0;
    std::size_t next = 0;
    while (next < ops.size()) {
        const FormulaOp& op = ops[next];
        const std::size_t here = next++;
        if (op.opcode > 44) return no_value;
        const int pops = pops_of(op.opcode);
        if (depth < static_cast<std::size_t>(pops)) return no_value;
        // Every operation but the two jumps leaves one value.
        const bool pushes = op.opcode != 42 && op.opcode != 43;
        if (pushes && depth - static_cast<std::size_t>(pops) >= eval_stack_size) return no_value;
        float result = no_value;
        switch (op.opcode) {
            case 0: result = op.number; break;
            case 1: result = op.index < channel_count ? channel_words()[op.index].read(sample) : no_value; break;
            case 2: result = op.index < values.size() ? values[op.index] : no_value; break;
            case 3: result = op.index < formula.curves.size() ? curve_at(formula.curves[op.index], position) : no_value; break;
            case 4:
                result = op.index < formula.aggregate_values.size() ? formula.aggregate_values[op.index] : no_value;
                break;
            case 42:
            case 43: {
                const bool jump = op.opcode == 43 || !truthy(stack[--depth]);
                if (jump) {
                    // Only forward jumps to at most the end: a loop or a wild target ends in NaN.
                    if (op.index <= here || op.index > ops.size()) return no_value;
                    next = op.index;
                }
                continue;
            }
            case 44:
                if (output != nullptr && op.index < formula.actions.size()) {
                    const FormulaAction& action = formula.actions[op.index];
                    output->push_back({format_sentence(action.sentence, &sample, values), action.code});
                }
                break;
            case 40: {
                const float c = stack[--depth];
                const float b = stack[--depth];
                result = clamp_value(stack[--depth], b, c);
                break;
            }
            case 41: {
                const float c = stack[--depth];
                const float b = stack[--depth];
                const float a = stack[--depth];
                result = (b - a) * c + a;
                break;
            }
            default:
                if (pops == 1) {
                    result = unary(op.opcode, stack[--depth]);
                } else {
                    const float b = stack[--depth];
                    const float a = stack[--depth];
                    result = binary(op.opcode, a, b);
                }
                break;
        }
        stack[depth++] = result;
    }
    return depth == 1 ? stack[0] : no_value;
}

std::string format_value(float value, unsigned decimals) {
    if (!std::isfinite(value)) return "—";
    return fmt::format("{:.{}f}", value, decimals);
}

namespace {

// What a value on the stack is known to be: a fraction maybe, a whole literal, or whole because
// of what was read.
enum class Wholeness : std::uint8_t { Fraction, Literal, Whole };

Wholeness joined(std::span<const Wholeness> parts) {
    Wholeness out = Wholeness::Literal;
    for (const Wholeness w : parts) {
        if (w == Wholeness::Fraction) return Wholeness::Fraction;
        if (w == Wholeness::Whole) out = Wholeness::Whole;
    }
    return out;
}

bool whole_channel(std::uint32_t row) {
    static const std::optional<std::uint32_t> gear = find_channel("gear");
    static const std::optional<std::uint32_t> rpm = find_channel("rpm");
    return row == gear || row == rpm;
}

Wholeness wholeness_of(const FormulaOp& op, std::span<const Wholeness> popped) {
    switch (op.opcode) {
        case 0:
            return std::isfinite(op.number) && std::floor(op.number) == op.number ? Wholeness::Literal
                                                                                 : Wholeness::Fraction;
        case 1: return whole_channel(op.index) ? Wholeness::Whole : Wholeness::Fraction;
        case 5: case 6: case 7: case 9: case 11: case 21: case 37: case 38: case 40: return joined(popped);
        case 12: case 13: case 14: case 15: case 16: case 17: case 18: case 19: case 20:
        case 33: case 34: case 35: case 36: return Wholeness::Whole;
        default: return Wholeness::Fraction;
    }
}

}  // namespace

bool gives_whole_numbers(const Formula& formula) {
    std::vector<Wholeness> stack;
    for (const FormulaOp& op : formula.operations) {
        if (op.opcode >= 42) return false;
        const auto pops = static_cast<std::size_t>(pops_of(op.opcode));
        if (stack.size() < pops) return false;
        const Wholeness w = wholeness_of(op, std::span(stack).last(pops));
        stack.resize(stack.size() - pops);
        stack.push_back(w);
    }
    return stack.size() == 1 && stack[0] == Wholeness::Whole;
}

std::string format_sentence(const Sentence& sentence, const Sample* sample, std::span<const float> values) {
    std::string out;
    std::size_t hole = 0;
    for (const SentencePiece& piece : sentence.pieces) {
        if (!piece.hole) {
            out += piece.text;
            continue;
        }
        const std::size_t k = hole++;
        if (sample == nullptr || k >= sentence.formulas.size()) {
            out += "—";
            continue;
        }
        out += format_value(eval_formula(sentence.formulas[k], *sample, values, nullptr), piece.decimals);
    }
    return out;
}

namespace {

constexpr std::size_t bin_count = 1000;

void fill_curve(LapCurve& curve, std::span<const Sample> lap) {
    struct Bin {
        double position = 0.0;
        double value = 0.0;
        std::size_t count = 0;
    };
    std::vector<Bin> bins(bin_count);
    for (const Sample& s : lap) {
        const float v = eval_formula(curve.inner, s, {}, nullptr);
        if (!std::isfinite(v)) continue;
        const float p = clamped_position(s.distance);
        const auto bin = std::min<std::size_t>(static_cast<std::size_t>(p * static_cast<float>(bin_count)), bin_count - 1);
        bins[bin].position += p;
        bins[bin].value += v;
        ++bins[bin].count;
    }
    for (const Bin& b : bins) {
        if (b.count == 0) continue;
        const auto n = static_cast<double>(b.count);
        curve.points.emplace_back(static_cast<float>(b.position / n), static_cast<float>(b.value / n));
    }
}

float aggregate(const LapAggregate& a, std::span<const Sample> samples) {
    float kept = no_value;
    double sum = 0.0;
    std::size_t count = 0;
    for (const Sample& s : samples) {
        const float v = eval_formula(a.inner, s, {}, nullptr);
        if (!std::isfinite(v)) continue;
        ++count;
        sum += v;
        if (a.kind == AggregateKind::Highest) kept = count == 1 ? v : std::max(kept, v);
        if (a.kind == AggregateKind::Lowest) kept = count == 1 ? v : std::min(kept, v);
    }
    if (count == 0) return no_value;
    if (a.kind == AggregateKind::Average) return static_cast<float>(sum / static_cast<double>(count));
    return kept;
}

}  // namespace

void prepare_lap_values(Formula& formula, std::span<const Sample> samples, std::span<const Sample> best_lap,
                        std::span<const Sample> last_lap) {
    for (LapCurve& curve : formula.curves) {
        curve.points.clear();
        const std::span<const Sample> lap = curve.lap == CurveLap::Best ? best_lap : last_lap;
        if (lap.empty()) continue;
        prepare_lap_values(curve.inner, lap, best_lap, last_lap);
        fill_curve(curve, lap);
    }
    std::vector<float> values;
    values.reserve(formula.aggregates.size());
    for (LapAggregate& a : formula.aggregates) {
        prepare_lap_values(a.inner, samples, best_lap, last_lap);
        values.push_back(aggregate(a, samples));
    }
    formula.aggregate_values = std::move(values);
}

}  // namespace korvane::kvl
