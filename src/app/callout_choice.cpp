#include "app/callout_choice.h"

#include <cstdint>

#include "base/numeric.h"

namespace korvane {

namespace {

bool admitted(Severity s, CalloutWhen when) {
    switch (when) {
        case CalloutWhen::Serious: return s == Severity::Crit;
        case CalloutWhen::Worth: return s == Severity::Warn || s == Severity::Crit;
        case CalloutWhen::Everything: return true;
    }
    return false;
}

}  // namespace

std::optional<std::size_t> choose_callout(std::span<const Advice> findings, CalloutWhen when) {
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const Advice& a = findings[i];
        if (!admitted(a.severity, when)) {
            continue;
        }
        if (best) {
            const Advice& b = findings[*best];
            if (a.severity < b.severity) {
                continue;
            }
            if (a.severity == b.severity && total_order_key(a.score) < total_order_key(b.score)) {
                continue;
            }
        }
        best = i;  // equal severity and score: the later entry wins
    }
    return best;
}

}  // namespace korvane
