#include "engineer/advice.h"

#include <algorithm>

namespace korvane {

std::string_view severity_word(Severity severity) {
    switch (severity) {
        case Severity::Info:
            return "INFO ";
        case Severity::Warn:
            return "WARN ";
        case Severity::Crit:
            return "CRIT ";
    }
    return "INFO ";
}

std::string_view severity_mark(Severity severity) {
    switch (severity) {
        case Severity::Info:
            return "·";
        case Severity::Warn:
            return "●";
        case Severity::Crit:
            return "▲";
    }
    return "·";
}

void sort_advice(std::vector<Advice>& advice) {
    const auto before = [](const Advice& a, const Advice& b) {
        if (a.severity != b.severity) return a.severity > b.severity;
        return a.score > b.score;
    };
    // A pass has a handful of findings: an insertion sort moves them in place, where
    // std::stable_sort would take a buffer from the heap on every reading. Stable too.
    for (std::size_t i = 1; i < advice.size(); ++i) {
        std::size_t at = i;
        while (at > 0 && before(advice[i], advice[at - 1])) --at;
        if (at != i) std::rotate(advice.begin() + static_cast<std::ptrdiff_t>(at),
                                 advice.begin() + static_cast<std::ptrdiff_t>(i),
                                 advice.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
}

}  // namespace korvane
