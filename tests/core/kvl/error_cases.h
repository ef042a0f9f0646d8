#pragma once

// One row of a table of formula errors: the text, the message and the bytes it points at
// (0, 0 when the error carries no span).

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "kvl/lex.h"

namespace korvane::kvl::testing {

struct ErrorCase {
    std::string_view text;
    std::string message;
    std::size_t start = 0;
    std::size_t end = 0;
};

inline void expect_error(const FormulaError& e, const ErrorCase& c) {
    EXPECT_EQ(formula_error_text(e), c.message) << c.text;
    if (c.end == 0) {
        EXPECT_NE(e.kind, FormulaErrorKind::At) << c.text;
        return;
    }
    ASSERT_EQ(e.kind, FormulaErrorKind::At) << c.text;
    EXPECT_EQ(e.start, c.start) << c.text;
    EXPECT_EQ(e.end, c.end) << c.text;
}

}  // namespace korvane::kvl::testing
