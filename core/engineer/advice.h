#pragma once

// One finding of the engineer and the order findings are shown in.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

enum class Severity : std::uint8_t { Info = 0, Warn = 1, Crit = 2 };

// "INFO ", "WARN ", "CRIT ": five characters, as the in-game panel prints them.
std::string_view severity_word(Severity severity);
// "·", "●", "▲": the mark in front of an advice row.
std::string_view severity_mark(Severity severity);

struct AdviceItem {
    std::string label;  // a wheel code, a wheel code and a part word, or a word
    std::string unit;   // shown after both numbers: "psi", "mm", "L", "%"
    float value = 0.0f;
    float target = 0.0f;
};

struct AdviceDetail {
    std::string why;
    std::string what_it_did;
    std::string check_next;
    std::vector<float> readings;       // one number per observation behind the finding
    std::uint32_t reading_weight = 0;  // samples behind each reading; 0 when there are none
};

// Every text is already in the configured language when the record is built.
struct Advice {
    std::string category;
    std::string topic;
    // The wheels a finding is about ("FL", "FRONT", "ALL" …) where it has them, else empty:
    // with the category and topic, what the finding is about whatever its numbers say.
    std::string subject;
    std::string headline;
    std::string action;
    std::vector<AdviceItem> items;
    std::optional<AdviceDetail> detail;
    float score = 0.0f;  // 0..1, the second sort key
    Severity severity = Severity::Info;
};

// Severity first, then score, both descending; stable, so ties keep the order
// the rules produced them in.
void sort_advice(std::vector<Advice>& advice);

}  // namespace korvane
