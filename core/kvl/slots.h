#pragma once

// The slot store: the numbers of a document's `state` slots, kept from frame to frame and
// across recompilations, brought in line with a new document and updated by its `remember`
// statements on the newest sample. The program's tabs and the studio's preview each have
// their own store, so previewing never disturbs the numbers in use.

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "kvl/screen_document.h"
#include "telemetry/sample.h"

namespace korvane::kvl {

struct SlotValue {
    float initial = 0.0f;
    float current = 0.0f;
};

using SlotStore = std::unordered_map<std::string, SlotValue>;

// This thread's stores (the window thread's, in practice).
SlotStore& app_slot_store();
SlotStore& studio_slot_store();

// One value per declaration: the stored current value, else the declared initial one.
std::vector<float> read_slots(const SlotStore& store, std::span<const SlotDeclaration> declarations);

// Drops undeclared names; a slot whose initial value changed (or is NaN) starts again from it.
void store_slots(SlotStore& store, std::span<const SlotDeclaration> declarations);

// One pass of the document's `remember` statements on the sample; nothing without a sample.
void update_slots(const ScreenDocument& document, const Sample* sample, SlotStore& store);

}  // namespace korvane::kvl
