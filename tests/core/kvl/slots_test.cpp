#include "kvl/slots.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korvane::kvl {
namespace {

Sample going(float speed) {
    Sample s;
    s.speed = speed;
    return s;
}

float value_of(const SlotStore& store, const ScreenDocument& doc, std::size_t k) {
    return read_slots(store, doc.statements.slots)[k];
}

TEST(SlotStore, RememberKeepsTheHighestAcrossRecompiles) {
    SlotStore store;
    constexpr std::string_view text = "state fastest = 0\nremember fastest = max(fastest, speed)\n";
    ScreenDocument doc = compile_document(text);
    store_slots(store, doc.statements.slots);
    for (float v : {120.0f, 180.0f, 150.0f}) {
        const Sample s = going(v);
        update_slots(doc, &s, store);
    }
    EXPECT_EQ(value_of(store, doc, 0), 180.0f);
    doc = compile_document(text);
    store_slots(store, doc.statements.slots);
    EXPECT_EQ(value_of(store, doc, 0), 180.0f);
    update_slots(doc, nullptr, store);  // no sample: nothing moves
    EXPECT_EQ(value_of(store, doc, 0), 180.0f);

    // A new initial value restarts the slot; a renamed slot starts afresh and the old one goes.
    doc = compile_document("state fastest = 10\n");
    store_slots(store, doc.statements.slots);
    EXPECT_EQ(value_of(store, doc, 0), 10.0f);
    doc = compile_document("state quickest = 0\n");
    store_slots(store, doc.statements.slots);
    EXPECT_EQ(value_of(store, doc, 0), 0.0f);
    EXPECT_FALSE(store.contains("fastest"));
    store_slots(store, compile_document("").statements.slots);
    EXPECT_TRUE(store.empty());
}

TEST(SlotStore, OnePassPerCallInDocumentOrder) {
    SlotStore store;
    const ScreenDocument doc =
        compile_document("state n = 0\nstate m = 1\nremember n = n + 1\nremember m = n * 10\nremember m = m + 1 / 0\n");
    store_slots(store, doc.statements.slots);
    const Sample s = going(0);
    for (int frame = 0; frame < 3; ++frame) update_slots(doc, &s, store);  // the same sample, three frames
    EXPECT_EQ(value_of(store, doc, 0), 3.0f);
    EXPECT_EQ(value_of(store, doc, 1), 30.0f);  // the later statement sees the earlier one; NaN is not stored
}

TEST(SlotStore, AnUnknownInitialValueIsResetEverySync) {
    SlotStore store;
    const ScreenDocument doc = compile_document("state n = nan\nremember n = 5\n");
    store_slots(store, doc.statements.slots);
    EXPECT_TRUE(std::isnan(value_of(store, doc, 0)));
    const Sample s = going(0);
    update_slots(doc, &s, store);
    EXPECT_EQ(value_of(store, doc, 0), 5.0f);
    store_slots(store, doc.statements.slots);
    EXPECT_TRUE(std::isnan(value_of(store, doc, 0)));
}

TEST(SlotStore, AppAndStudioStoresStayApart) {
    const ScreenDocument doc = compile_document("state n = 0\nremember n = n + 1\n");
    store_slots(app_slot_store(), doc.statements.slots);
    store_slots(studio_slot_store(), doc.statements.slots);
    const Sample s = going(0);
    update_slots(doc, &s, studio_slot_store());
    update_slots(doc, &s, studio_slot_store());
    update_slots(doc, &s, app_slot_store());
    EXPECT_EQ(value_of(app_slot_store(), doc, 0), 1.0f);
    EXPECT_EQ(value_of(studio_slot_store(), doc, 0), 2.0f);
    EXPECT_NE(&app_slot_store(), &studio_slot_store());
}

}  // namespace
}  // namespace korvane::kvl
