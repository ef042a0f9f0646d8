#include "kvl/slots.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_set>

#include "kvl/eval.h"

namespace korvane::kvl {

SlotStore& app_slot_store() {
    thread_local SlotStore store;
    return store;
}

SlotStore& studio_slot_store() {
    thread_local SlotStore store;
    return store;
}

std::vector<float> read_slots(const SlotStore& store, std::span<const SlotDeclaration> declarations) {
    std::vector<float> values;
    values.reserve(declarations.size());
    for (const SlotDeclaration& d : declarations) {
        const auto it = store.find(d.name);
        values.push_back(it != store.end() ? it->second.current : d.initial);
    }
    return values;
}

void store_slots(SlotStore& store, std::span<const SlotDeclaration> declarations) {
    std::unordered_set<std::string_view> declared;
    for (const SlotDeclaration& d : declarations) declared.insert(d.name);
    std::erase_if(store, [&](const auto& entry) { return !declared.contains(entry.first); });
    for (const SlotDeclaration& d : declarations) {
        const auto it = store.find(d.name);
        if (it != store.end() && it->second.initial == d.initial) continue;
        store[d.name] = {d.initial, d.initial};
    }
}

void update_slots(const ScreenDocument& document, const Sample* sample, SlotStore& store) {
    const auto& remembers = document.statements.remembers;
    if (sample == nullptr || remembers.empty()) return;
    const auto& declarations = document.statements.slots;
    std::vector<float> values = read_slots(store, declarations);
    const std::size_t count = std::min(remembers.size(), document.compiled_remembers.size());
    for (std::size_t i = 0; i < count; ++i) {
        const float result = eval_formula(document.compiled_remembers[i], *sample, values, nullptr);
        if (std::isfinite(result) && remembers[i].slot < values.size()) values[remembers[i].slot] = result;
    }
    for (std::size_t k = 0; k < declarations.size(); ++k) store[declarations[k].name] = {declarations[k].initial, values[k]};
}

}  // namespace korvane::kvl
