#pragma once

// A finding's texts (translations, joined sentences, wheel names) cost far more than its
// numbers, and they stay the same for as long as what they are made of stays the same.
// A rule names what its texts are made of; they are built again only when that changed,
// while the numbers behind the finding are set on every reading.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/app_config.h"
#include "engineer/advice.h"
#include "engineer/wheels.h"

namespace korvane {

// Everything a finding's texts are made of: the language and unit, the rule's words, the
// wheels, which side of its window the finding is on, and its figures as shown (the numbers
// after rounding to the digits the texts print: equal numbers print equal texts).
struct FindingTextInputs {
    Language language{};
    int unit = 0;
    std::string word;
    WheelList wheels;
    bool low = false;
    std::array<double, 3> figures{};

    bool operator==(const FindingTextInputs&) const = default;
};

struct RememberedFinding {
    std::string_view slot;  // the rule's own name for this finding, a literal
    FindingTextInputs inputs;
    Advice texts;
};

// A copy of the texts kept under `slot` when they were built from `inputs`, else of the
// ones `build(inputs)` makes now, kept for the next reading. `spares` are findings of
// earlier readings that nothing shows any more: the copy is assigned into one of them, so
// its strings reuse their memory. Every field is written over.
template <typename Build>
Advice finding_with_texts(std::vector<RememberedFinding>& kept, std::string_view slot,
                          FindingTextInputs inputs, Build&& build, std::vector<Advice>& spares) {
    RememberedFinding* entry = nullptr;
    for (RememberedFinding& candidate : kept) {
        if (candidate.slot == slot) {
            entry = &candidate;
            break;
        }
    }
    if (entry == nullptr) {
        entry = &kept.emplace_back(RememberedFinding{slot, std::move(inputs), {}});
        entry->texts = build(entry->inputs);
    } else if (!(entry->inputs == inputs)) {
        entry->inputs = std::move(inputs);
        entry->texts = build(entry->inputs);
    }
    Advice finding;
    if (!spares.empty()) {
        finding = std::move(spares.back());
        spares.pop_back();
    }
    finding = entry->texts;
    return finding;
}

}  // namespace korvane
