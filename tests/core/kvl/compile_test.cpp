#include "kvl/compile.h"

#include <gtest/gtest.h>

#include "error_cases.h"

#include <cmath>

namespace korvane::kvl {
namespace {

using Ops = std::vector<FormulaOp>;

FormulaOp op(std::uint8_t code, float number = 0.0f, std::uint32_t index = 0) { return {code, number, index}; }
FormulaOp idx(std::uint8_t code, std::uint32_t index) { return {code, 0.0f, index}; }

Formula compiled(std::string_view text, std::span<const std::string> names = {}) {
    auto f = compile_formula(text, names);
    EXPECT_TRUE(f) << text << ": " << (f ? "" : formula_error_text(f.error()));
    return f ? std::move(*f) : Formula{};
}

TEST(Compiler, OperationLists) {
    const std::vector<std::string> g{"g"};
    struct Case {
        std::string_view text;
        Ops ops;
    };
    const Case cases[] = {
        {"speed * 3.6", {idx(1, 4), op(0, 3.6f), op(7)}},
        {"if brake > 0.05 then 1 else 0",
         {idx(1, 10), op(0, 0.05f), op(15), idx(42, 6), op(0, 1), idx(43, 7), op(0, 0)}},
        {"brake > 0.05 ? 1 : 0", {idx(1, 10), op(0, 0.05f), op(15), idx(42, 6), op(0, 1), idx(43, 7), op(0, 0)}},
        {"-speed", {idx(1, 4), op(11)}},
        {"not speed", {idx(1, 4), op(12)}},
        {"hypot(lat_g, lon_g)", {idx(1, 13), idx(1, 14), op(39)}},
        {"clamp(g / 1.6 * 100, 0, 100)",
         {idx(2, 0), op(0, 1.6f), op(8), op(0, 100), op(7), op(0, 0), op(0, 100), op(40)}},
        {"highest(speed) - lowest(speed)", {idx(4, 0), idx(4, 1), op(6)}},
        {"speed - best(speed)", {idx(1, 4), idx(3, 0), op(6)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compiled(c.text, g).operations, c.ops) << c.text;
    }
    // Every operator has its own operation.
    const std::pair<std::string_view, std::uint8_t> binary[] = {
        {"1 + 1", 5},  {"1 - 1", 6},  {"1 * 1", 7},  {"1 / 1", 8},   {"1 % 1", 9},   {"1 ^ 1", 10}, {"1 < 1", 13},
        {"1 <= 1", 14}, {"1 > 1", 15}, {"1 >= 1", 16}, {"1 == 1", 17}, {"1 != 1", 18}, {"1 and 1", 19}, {"1 or 1", 20},
    };
    for (const auto& [text, code] : binary) EXPECT_EQ(compiled(text).operations.back().opcode, code) << text;
}

TEST(Compiler, LapFunctionsAndActionsKeepTheirSideData) {
    Formula spread = compiled("highest(speed) - lowest(speed)");
    ASSERT_EQ(spread.aggregates.size(), 2u);
    EXPECT_EQ(spread.aggregates[0].kind, AggregateKind::Highest);
    EXPECT_EQ(spread.aggregates[1].kind, AggregateKind::Lowest);
    ASSERT_EQ(spread.aggregate_values.size(), 2u);
    EXPECT_TRUE(std::isnan(spread.aggregate_values[0]) && std::isnan(spread.aggregate_values[1]));

    Formula delta = compiled("speed - best(speed)");
    ASSERT_EQ(delta.curves.size(), 1u);
    EXPECT_EQ(delta.curves[0].lap, CurveLap::Best);
    EXPECT_TRUE(delta.curves[0].points.empty());
    EXPECT_EQ(delta.curves[0].inner.operations, (Ops{idx(1, 4)}));

    Formula nested = compiled("highest(speed - last(speed))");
    ASSERT_EQ(nested.aggregates.size(), 1u);
    ASSERT_EQ(nested.aggregates[0].inner.curves.size(), 1u);
    EXPECT_EQ(nested.aggregates[0].inner.curves[0].lap, CurveLap::Last);
    EXPECT_EQ(nested.aggregates[0].inner.aggregate_values.size(), 0u);

    Formula said = compiled("print \"on the limit\"");
    EXPECT_EQ(said.operations, (Ops{idx(44, 0)}));
    ASSERT_EQ(said.actions.size(), 1u);
    EXPECT_EQ(said.actions[0].code, ActionCode::Print);
    EXPECT_TRUE(holds_action(said));

    const std::vector<std::string> names{"fuel_left"};
    Formula warned = compiled("warn \"{fuel_left:1} L\"", names);
    ASSERT_EQ(warned.actions.size(), 1u);
    EXPECT_EQ(warned.actions[0].code, ActionCode::Warn);
    ASSERT_EQ(warned.actions[0].sentence.formulas.size(), 1u);
    EXPECT_EQ(warned.actions[0].sentence.formulas[0].operations, (Ops{idx(2, 0)}));
    EXPECT_TRUE(holds_action(compiled("best(if 1 then print \"x\" else 0)")));
    EXPECT_FALSE(holds_action(delta));
}

TEST(Compiler, Errors) {
    const testing::ErrorCase cases[] = {
        {"max(speed)", "`max` takes 2 argument(s), and was given 1", 0, 3},
        {"best(speed, 2)", "`best` takes 1 argument(s), and was given 2", 0, 4},
        {"clamp(zz)", "`zz` is not a channel or a function", 6, 8},
        {"clamp(1)", "`clamp` takes 3 argument(s), and was given 1", 0, 5},
        {"max()", "`max` takes 2 argument(s), and was given 0", 0, 3},
        {"foo(1)", "`foo` is not a channel or a function", 0, 3},
        {"foo", "`foo` is not a channel or a function", 0, 3},
        {"speed )", "expected the end of the formula, found `)`", 6, 7},
        {"  \t", "there is no formula here", 0, 0},
        {"print \"{speed\"", "a `{` in there never closes — every hole needs its `}`", 0, 5},
        {"warn \"{}\"", "there is an empty `{}` in there", 0, 4},
        {"alert \"{nope}\"", "`nope` is not a channel or a function", 0, 5},
        {"1 2", "expected the end of the formula, found `2`", 2, 3},
    };
    for (const auto& c : cases) {
        auto f = compile_formula(c.text, {});
        ASSERT_FALSE(f) << c.text;
        testing::expect_error(f.error(), c);
    }
}

TEST(Sentences, SplitIntoTextAndHoles) {
    using P = SentencePiece;
    struct Case {
        std::string_view text;
        std::vector<P> pieces;
    };
    const Case cases[] = {
        {"Doing {speed:0} km/h in gear {gear:0}, pulling {g:2} g.",
         {{false, "Doing ", 0}, {true, "speed", 0}, {false, " km/h in gear ", 0}, {true, "gear", 0},
          {false, ", pulling ", 0}, {true, "g", 2}, {false, " g.", 0}}},
        {"{speed}", {{true, "speed", 2}}},
        {"{speed:9}", {{true, "speed", 6}}},
        {"{speed:1 }", {{true, "speed", 1}}},
        {"{speed :1}", {{true, "speed :1", 2}}},
        {"{brake > 0.05 ? 1 : 0}", {{true, "brake > 0.05 ? 1 : 0", 2}}},
        {"{x:99999999999999999999999}", {{true, "x", 2}}},
        {"a } b", {{false, "a } b", 0}}},
        {"no holes", {{false, "no holes", 0}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        auto pieces = parse_sentence(c.text);
        ASSERT_TRUE(pieces) << c.text;
        EXPECT_EQ(*pieces, c.pieces) << c.text;
    }
    for (std::string_view empty : {"{}", "{ }", "{:2}", "a {} b"}) {
        EXPECT_EQ(parse_sentence(empty).error(), "there is an empty `{}` in there") << empty;
    }
    EXPECT_EQ(parse_sentence("{speed").error(), "a `{` in there never closes — every hole needs its `}`");
}

TEST(Sentences, HolesCompileInOrderAndTheFirstFailureStops) {
    auto sentence = compile_formula_list(parse_sentence("{speed:0} and {rpm}").value(), {});
    ASSERT_TRUE(sentence);
    ASSERT_EQ(sentence->formulas.size(), 2u);
    EXPECT_EQ(sentence->formulas[1].operations, (Ops{idx(1, 6)}));
    auto failed = compile_formula_list(parse_sentence("{speed} {speed :1}").value(), {});
    ASSERT_FALSE(failed);
    EXPECT_EQ(formula_error_text(failed.error()), "expected the end of the formula, found `:`");
}

TEST(SavedChannels, OnlyTheOnesThatCompileInTheirOrder) {
    const std::vector<Saved> saved{
        {"Grip", "%", "hypot(lat_g, lon_g) / 1.6 * 100"},
        {"Broken", "", "speed +"},
        {"Slot", "", "fastest"},
        {"Delta", "km/h", "speed - best(speed)"},
    };
    const auto usable = usable_saved_channels(saved);
    ASSERT_EQ(usable.size(), 2u);
    EXPECT_EQ(usable[0].name, "Grip");
    EXPECT_EQ(usable[0].unit, "%");
    EXPECT_EQ(usable[1].name, "Delta");
}

}  // namespace
}  // namespace korvane::kvl
