// Documents and formulas come from other people: whatever the bytes, every stage answers
// (a value, NaN or a message) without crashing or hanging. Run under the sanitizers too.

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "builtin_tabs.h"
#include "kvl/eval.h"
#include "kvl/lex.h"
#include "kvl/screen_document.h"
#include "kvl/slots.h"

namespace korvane::kvl {
namespace {

void through_every_stage(const std::string& text) {
    (void)line_tokens(text);
    for (std::size_t c = 0; c <= text.size() + 1; c += 7) (void)word_at_cursor(text, c);
    Sample s;
    s.distance = 0.4f;
    s.speed = 120.0f;
    const std::vector<std::string> names{"n", "m"};
    const std::vector<float> values{1.0f};
    if (auto f = compile_formula(text, names)) {
        std::vector<Sample> lap(3, s);
        prepare_lap_values(*f, lap, lap, {});
        std::vector<ActionOutput> out;
        (void)eval_formula(*f, s, values, &out);
    } else {
        (void)formula_error_text(f.error());
    }
    ScreenDocument doc = compile_document(text);
    SlotStore store;
    store_slots(store, doc.statements.slots);
    update_slots(doc, &s, store);
}

TEST(Robustness, RandomBytes) {
    testing::use_program_tabs();
    std::mt19937 rng(2929);
    for (int i = 0; i < 400; ++i) {
        std::string text(rng() % 200, '\0');
        for (char& c : text) c = static_cast<char>(rng() % 256);
        through_every_stage(text);
    }
}

TEST(Robustness, TokenSoup) {
    testing::use_program_tabs();
    const std::array<std::string_view, 64> words{
        "speed", "n", "m", "(", ")", ",", "+", "-", "*", "/", "%", "^", "<", "<=", ">", ">=", "==", "!=", "if", "then",
        "else", "?", ":", "and", "or", "not", "1", "0", ".5", "3.", "abs", "clamp", "best", "last", "highest",
        "average", "print", "warn", "\"{speed:1}\"", "\"{\"", "{", "}", "=", "\n", "\n", "panel P\n", "paint C 80\n",
        "screen S\n", "instead of TELEMETRY / NOW\n", "let g = ", "state n = 0\n", "remember n = ", "~", "0..100",
        "(km/h)", "dot", "here", "path", " in good", " when ", "\"", "text", "é", "#"};
    std::mt19937 rng(29);
    for (int i = 0; i < 1500; ++i) {
        std::string text;
        const int n = static_cast<int>(rng() % 40);
        for (int k = 0; k < n; ++k) {
            text += words[rng() % words.size()];
            if (rng() % 3 == 0) text += ' ';
        }
        through_every_stage(text);
    }
}

TEST(Robustness, DeepNesting) {
    for (std::string_view open : {"(", "-", "not ", "abs(", "best(", "if 1 then ", "1 ? ", "clamp(1, 2, ", "2 ^ "}) {
        for (int depth : {30, 31, 32, 33, 200, 20000}) {
            std::string text;
            for (int i = 0; i < depth; ++i) text += open;
            text += "speed";
            for (int i = 0; i < depth; ++i) {
                if (open == "(" || open == "abs(" || open == "best(" || open == "clamp(1, 2, ") text += ")";
                if (open == "if 1 then ") text += " else 0";
                if (open == "1 ? ") text += " : 0";
            }
            through_every_stage(text);
            through_every_stage("panel P\nRow = " + text);
        }
    }
}


// A chain of operators is as deep a tree as it is long; at 20,000 terms every pass over it
// ran off the stack, in a row, a sentence's hole or a let alike.
TEST(Robustness, LongOperatorChainsAreRefusedByLine) {
    testing::use_program_tabs();
    for (std::string_view op : {"+", "<", "*", "^", " or "}) {
        std::string chain = "1";
        for (int i = 0; i < 12000; ++i) chain += std::string(op) + "1";
        const auto compiled = compile_formula(chain, {});
        ASSERT_FALSE(compiled) << op;
        if (op != "^") {  // right-leaning, so the bracket limit already answers it
            EXPECT_EQ(formula_error_plain_text(compiled.error()),
                      "this formula chains more than 512 operators — split it with lets");
        }
        for (const std::string& doc : {"panel P\nX = " + chain + "\nY = speed\n", "panel P\n\"{" + chain + "}\"\n",
                                       "let g = " + chain + "\npanel P\nY = speed\n"}) {
            const ScreenDocument read = compile_document(doc);
            ASSERT_EQ(read.statements.lines_not_read.size(), 1u) << doc.substr(0, 40);
            const LineNotRead& refused = read.statements.lines_not_read[0];
            EXPECT_EQ(refused.line, doc.starts_with("let") ? 1u : 2u);
            EXPECT_TRUE(refused.message.find("chains more than") != std::string::npos || op == "^")
                << refused.message.substr(0, 80);
        }
    }
    // A chain at the bound reads; a wide formula of many more operators stays shallow and reads.
    std::string fits = "1";
    for (std::size_t i = 1; i < max_formula_height; ++i) fits += "+1";
    const auto at_limit = compile_formula(fits, {});
    ASSERT_TRUE(at_limit);
    EXPECT_EQ(eval_formula(*at_limit, Sample{}, {}, nullptr), static_cast<float>(max_formula_height));
    EXPECT_FALSE(compile_formula(fits + "+1", {}));
    std::string wide = "1";
    for (int level = 0; level < 12; ++level) wide = "(" + wide + ")+(" + wide + ")";
    ASSERT_LT(wide.size(), 64u * 1024u);
    const auto balanced = compile_formula(wide, {});
    ASSERT_TRUE(balanced) << formula_error_plain_text(balanced.error());
    EXPECT_EQ(eval_formula(*balanced, Sample{}, {}, nullptr), 4096.0f);
}

}  // namespace
}  // namespace korvane::kvl
