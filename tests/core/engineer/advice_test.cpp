#include "engineer/advice.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

Advice finding(std::string name, Severity severity, float score) {
    Advice a;
    a.headline = std::move(name);
    a.severity = severity;
    a.score = score;
    return a;
}

std::vector<std::string> headlines(const std::vector<Advice>& advice) {
    std::vector<std::string> out;
    for (const Advice& a : advice) out.push_back(a.headline);
    return out;
}

TEST(SortAdvice, SeverityFirstThenScoreAndTiesKeepTheirOrder) {
    std::vector<Advice> advice{
        finding("info-top", Severity::Info, 1.0f),   finding("warn-a", Severity::Warn, 0.85f),
        finding("crit", Severity::Crit, 0.5f),       finding("warn-b", Severity::Warn, 0.85f),
        finding("warn-high", Severity::Warn, 0.95f), finding("warn-c", Severity::Warn, 0.85f),
    };
    sort_advice(advice);
    EXPECT_EQ(headlines(advice), (std::vector<std::string>{"crit", "warn-high", "warn-a", "warn-b",
                                                           "warn-c", "info-top"}));
}

TEST(Severity, WordsAndMarks) {
    EXPECT_EQ(severity_word(Severity::Info), "INFO ");
    EXPECT_EQ(severity_word(Severity::Warn), "WARN ");
    EXPECT_EQ(severity_word(Severity::Crit), "CRIT ");
    EXPECT_EQ(severity_mark(Severity::Info), "·");
    EXPECT_EQ(severity_mark(Severity::Warn), "●");
    EXPECT_EQ(severity_mark(Severity::Crit), "▲");
}

}  // namespace
}  // namespace korvane
