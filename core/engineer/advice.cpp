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
    std::stable_sort(advice.begin(), advice.end(), [](const Advice& a, const Advice& b) {
        if (a.severity != b.severity) return a.severity > b.severity;
        return a.score > b.score;
    });
}

}  // namespace korvane
