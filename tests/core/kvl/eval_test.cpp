#include "kvl/eval.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korvane::kvl {
namespace {

float eval(std::string_view text, const Sample& s = {}) {
    auto f = compile_formula(text, {});
    EXPECT_TRUE(f) << text;
    return f ? eval_formula(*f, s, {}, nullptr) : 0.0f;
}

TEST(Evaluator, Values) {
    const std::pair<std::string_view, float> cases[] = {
        {"0 ^ 0", 1.0f},
        {"not (0 / 0)", 1.0f},
        {"(0 / 0) == (0 / 0)", 0.0f},
        {"(0 / 0) != (0 / 0)", 1.0f},
        {"(0 / 0) and 1", 0.0f},
        {"(0 / 0) or 1", 1.0f},
        {"if 0 / 0 then 1 else 2", 2.0f},
        {"round(2.5)", 3.0f},
        {"round(-2.5)", -3.0f},
        {"sign(-0)", 0.0f},
        {"sign(0 / 0)", 0.0f},
        {"sign(-3)", -1.0f},
        {"clamp(15, 10, 0)", 10.0f},
        {"clamp(-5, 10, 0)", 0.0f},
        {"clamp(5, 0, log(0))", 0.0f},
        {"min(3, log(0))", 3.0f},
        {"max(log(0), 7)", 7.0f},
        {"atan2(1, 0)", 90.0f},
        {"atan2(0, -1)", 180.0f},
        {"sin(90)", 1.0f},
        {"cos(0)", 1.0f},
        {"asin(1)", 90.0f},
        {"lerp(10, 20, 0.25)", 12.5f},
        {"7 % 3", 1.0f},
        {"-7 % 3", -1.0f},
        {"7 % -3", 1.0f},
        {"2 ^ 10", 1024.0f},
        {"-2 ^ 2", 4.0f},
        {"hypot(3, 4)", 5.0f},
        {"hypot(3000000000000000000000000000000, 4000000000000000000000000000000)", 5e30f},
        {"floor(-1.5) + ceil(1.2)", 0.0f},
        {"log10(1000)", 3.0f},
        {"exp(0)", 1.0f},
        {"sqrt(16)", 4.0f},
        {"abs(-3)", 3.0f},
        {"1 < 2 < 3", 1.0f},
        {"3 > 2 > 1", 0.0f},
        {"2 >= 2", 1.0f},
        {"2 <= 1", 0.0f},
        {"not 0", 1.0f},
        {"not -0", 1.0f},
        {"-(0)", -0.0f},
    };
    for (const auto& [text, value] : cases) EXPECT_FLOAT_EQ(eval(text), value) << text;
    EXPECT_TRUE(std::signbit(eval("-(0)")));
}

TEST(Evaluator, NoValueCases) {
    for (std::string_view text : {"1 / 0", "1 / -0", "5 % 0", "0 / 0", "-1 ^ 0.5", "sqrt(-1)", "log(0)", "log(-1)",
                                  "log10(0)", "asin(2)", "acos(-2)", "clamp(5, log(0), log(0))", "clamp(0/0, 1, 2)",
                                  "max(log(0), log(0))", "min(0/0, 0/0)", "print \"hello\"", "highest(speed)",
                                  "best(speed)"}) {
        EXPECT_TRUE(std::isnan(eval(text))) << text;
    }
}

TEST(Evaluator, ChannelsNamesAndActions) {
    Sample s;
    s.speed = 187.4f;
    s.detail.fuel = 3.25f;
    const std::vector<std::string> names{"fastest", "laps"};
    const std::vector<float> values{212.0f};
    auto f = compile_formula("fastest - speed", names).value();
    EXPECT_NEAR(eval_formula(f, s, values, nullptr), 24.6f, 1e-4);
    // A name past the list of values reads as no value.
    auto laps = compile_formula("laps", names).value();
    EXPECT_TRUE(std::isnan(eval_formula(laps, s, values, nullptr)));

    auto said = compile_formula("if fuel < 5 then warn \"{fuel:1} L left\" else print \"fine\"", {}).value();
    std::vector<ActionOutput> out;
    EXPECT_TRUE(std::isnan(eval_formula(said, s, {}, &out)));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], (ActionOutput{"3.2 L left", ActionCode::Warn}));  // 3.25 ties to even
    EXPECT_TRUE(std::isnan(eval_formula(said, s, {}, nullptr)));

    auto plain = compile_formula("print \"hello\"", {}).value();
    out.clear();
    eval_formula(plain, s, {}, &out);
    EXPECT_EQ(out, (std::vector<ActionOutput>{{"hello", ActionCode::Print}}));
}

Formula with_ops(std::vector<FormulaOp> ops) {
    Formula f;
    f.operations = std::move(ops);
    return f;
}

TEST(Evaluator, UntrustedOperationListsGiveNoValue) {
    const std::vector<std::vector<FormulaOp>> bad{
        {},
        {{5, 0, 0}},                                   // add on an empty stack
        {{0, 1, 0}, {5, 0, 0}},                        // add with one value
        {{0, 1, 0}, {0, 2, 0}},                        // two values left
        {{1, 0, 72}},                                  // channel past the table
        {{3, 0, 0}},                                   // no such curve
        {{4, 0, 0}},                                   // no such aggregate
        {{45, 0, 0}},                                  // no such opcode
        {{255, 0, 0}},
        {{0, 0, 0}, {42, 0, 0}, {0, 1, 0}},            // a backward jump
        {{43, 0, 0}, {0, 1, 0}},                       // a jump to itself
        {{0, 0, 0}, {42, 0, 9}, {0, 1, 0}},            // a jump past the end
        {{42, 0, 1}, {0, 1, 0}},                       // a jump with nothing to test
        {{40, 0, 0}},                                  // clamp of nothing
        {{0, 1, 0}, {0, 2, 0}, {41, 0, 0}},            // lerp with two values
        {{44, 0, 3}},                                  // an action that is not there
    };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        std::vector<ActionOutput> out;
        EXPECT_TRUE(std::isnan(eval_formula(with_ops(bad[i]), {}, {}, &out))) << "list " << i;
        EXPECT_TRUE(out.empty());
    }
    std::vector<FormulaOp> full(eval_stack_size + 1, FormulaOp{0, 1.0f, 0});
    EXPECT_TRUE(std::isnan(eval_formula(with_ops(full), {}, {}, nullptr)));
    // A jump to exactly the end is how every conditional finishes.
    EXPECT_EQ(eval_formula(with_ops({{0, 7, 0}, {43, 0, 2}}), {}, {}, nullptr), 7.0f);
}

TEST(FormatSentence, DecimalsTiesAndDashes) {
    Sample s;
    auto shown = [&](std::string_view words, float speed) {
        s.speed = speed;
        const auto sentence = compile_formula_list(parse_sentence(words).value(), {}).value();
        return format_sentence(sentence, &s, {});
    };
    EXPECT_EQ(shown("{speed:0}", 187.4f), "187");
    EXPECT_EQ(shown("{speed:0}", 187.5f), "188");
    EXPECT_EQ(shown("{speed:0}", 186.5f), "186");
    EXPECT_EQ(shown("{speed:1}", -0.04f), "-0.0");
    EXPECT_EQ(shown("{speed}", 1.005f), "1.00");  // 1.005 is a little under as a float
    EXPECT_EQ(shown("{speed:6} km/h", 2.0f), "2.000000 km/h");
    EXPECT_EQ(shown("at {1/0} and {log(0)}", 1.0f), "at — and —");
    EXPECT_EQ(shown("{speed * 1000000000000000000000 * 1000000000000000000000}", 1.0f), "—");
    const auto sentence = compile_formula_list(parse_sentence("Doing {speed:0} in {gear:0}").value(), {}).value();
    EXPECT_EQ(format_sentence(sentence, nullptr, {}), "Doing — in —");
    EXPECT_EQ(format_sentence(Sentence{parse_sentence("{speed}").value(), {}}, &s, {}), "—");
}

Sample at(float distance, float speed) {
    Sample s;
    s.distance = distance;
    s.speed = speed;
    return s;
}

TEST(LapValues, CurvesAreBinnedAlongTheLap) {
    auto f = compile_formula("best(speed)", {}).value();
    EXPECT_TRUE(std::isnan(eval_formula(f, at(0.3f, 0), {}, nullptr)));  // no best lap yet
    prepare_lap_values(f, {}, {}, {});
    EXPECT_TRUE(std::isnan(eval_formula(f, at(0.3f, 0), {}, nullptr)));

    const std::vector<Sample> one{at(0.5f, 150.0f)};
    prepare_lap_values(f, {}, one, {});
    for (float p : {0.0f, 0.5f, 0.9f, -3.0f, 7.0f}) EXPECT_FLOAT_EQ(eval_formula(f, at(p, 0), {}, nullptr), 150.0f);

    const std::vector<Sample> close{at(0.1003f, 100.0f), at(0.1007f, 110.0f), at(0.3f, 200.0f)};
    prepare_lap_values(f, {}, close, {});
    ASSERT_EQ(f.curves[0].points.size(), 2u);
    EXPECT_NEAR(f.curves[0].points[0].first, 0.1005f, 1e-6);
    EXPECT_FLOAT_EQ(f.curves[0].points[0].second, 105.0f);
    EXPECT_NEAR(eval_formula(f, at(0.20025f, 0), {}, nullptr), 152.5f, 0.01f);  // half way between the two
    EXPECT_FLOAT_EQ(eval_formula(f, at(0.05f, 0), {}, nullptr), 105.0f);
    EXPECT_FLOAT_EQ(eval_formula(f, at(0.9f, 0), {}, nullptr), 200.0f);

    // The last lap feeds `last`; a best lap alone leaves it empty.
    auto last = compile_formula("last(speed)", {}).value();
    prepare_lap_values(last, {}, close, {});
    EXPECT_TRUE(std::isnan(eval_formula(last, at(0.3f, 0), {}, nullptr)));
    prepare_lap_values(last, {}, {}, one);
    EXPECT_FLOAT_EQ(eval_formula(last, at(0.3f, 0), {}, nullptr), 150.0f);

    // 1 at the very end of the lap lands in the last bin; positions outside 0..1 are clamped.
    auto edges = compile_formula("best(speed)", {}).value();
    const std::vector<Sample> ends{at(-0.5f, 10.0f), at(1.0f, 20.0f), at(1.7f, 30.0f)};
    prepare_lap_values(edges, {}, ends, {});
    ASSERT_EQ(edges.curves[0].points.size(), 2u);
    EXPECT_FLOAT_EQ(edges.curves[0].points[1].second, 25.0f);
}

TEST(LapValues, AggregatesSkipWhatHasNoValue) {
    auto f = compile_formula("highest(speed)", {}).value();
    const std::vector<Sample> laps{at(0.1f, 100.0f), at(0.2f, std::nanf("")), at(0.3f, 120.0f)};
    prepare_lap_values(f, laps, {}, {});
    EXPECT_FLOAT_EQ(eval_formula(f, {}, {}, nullptr), 120.0f);
    prepare_lap_values(f, {}, {}, {});
    EXPECT_TRUE(std::isnan(eval_formula(f, {}, {}, nullptr)));

    auto spread = compile_formula("highest(speed) - lowest(speed) + average(speed) * 0", {}).value();
    prepare_lap_values(spread, laps, {}, {});
    EXPECT_FLOAT_EQ(eval_formula(spread, {}, {}, nullptr), 20.0f);
    auto mean = compile_formula("average(speed)", {}).value();
    prepare_lap_values(mean, laps, {}, {});
    EXPECT_FLOAT_EQ(eval_formula(mean, {}, {}, nullptr), 110.0f);

    // Lap functions inside lap functions are prepared first: the largest gap to the best lap.
    auto gap = compile_formula("highest(speed - best(speed))", {}).value();
    const std::vector<Sample> best{at(0.1f, 90.0f), at(0.3f, 130.0f)};
    prepare_lap_values(gap, laps, best, {});
    EXPECT_FLOAT_EQ(eval_formula(gap, {}, {}, nullptr), 10.0f);

    // A slot inside a lap function reads as no value there.
    const std::vector<std::string> names{"n"};
    auto slot = compile_formula("highest(n)", names).value();
    prepare_lap_values(slot, laps, {}, {});
    const std::vector<float> values{5.0f};
    EXPECT_TRUE(std::isnan(eval_formula(slot, {}, values, nullptr)));
}

}  // namespace
TEST(WholeNumbers, AFormulaIsWholeWhenWhatItReadsIsWhole) {
    const std::pair<std::string_view, bool> cases[] = {
        {"gear", true},
        {"rpm", true},
        {"-gear * 2 + 1", true},
        {"max(gear, 1)", true},
        {"clamp(rpm, 0, 9000)", true},
        {"round(speed)", true},
        {"speed > 100", true},
        {"rpm % 1000", true},
        {"speed", false},
        {"rpm / 8000 * 100", false},
        {"gear + 0.5", false},
        {"clamp(gear, 0.5, 3)", false},
        {"2 ^ gear", false},
        {"123", false},  // a literal prints as the row always did
        {"highest(gear)", false},
        {"if gear > 2 then gear else 0", false},
    };
    for (const auto& [text, whole] : cases) {
        auto f = compile_formula(text, {});
        ASSERT_TRUE(f) << text;
        EXPECT_EQ(gives_whole_numbers(*f), whole) << text;
    }
    auto named = compile_formula("g", std::vector<std::string>{"g"});
    ASSERT_TRUE(named);
    EXPECT_FALSE(gives_whole_numbers(*named)) << "a name may hold anything";
}

}  // namespace korvane::kvl
