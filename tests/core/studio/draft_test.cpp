// The studio's draft beside its document: written once typing has paused, at once on close,
// and taken away when the text is the kept one again.

#include <gtest/gtest.h>

#include <filesystem>

#include "studio/draft.h"
#include "support/temp_folder.h"

namespace korvane::studio {
namespace {

using namespace std::chrono_literals;

TEST(Draft, WrittenAfterAPauseOrOnCloseAndGoneAtTheKeptText) {
    korvane::testing::TempFolder tmp;
    const auto doc = tmp.path() / "screen.kvl";
    const auto draft = draft_path(doc);
    EXPECT_EQ(draft.filename(), "screen.kvl.draft");
    EXPECT_FALSE(read_draft(doc));

    DraftKeeper keeper(std::nullopt);
    const DraftKeeper::time_point t0{};
    keeper.step(doc, "kept", "kept", t0);
    EXPECT_FALSE(std::filesystem::exists(draft)) << "nothing unkept";
    keeper.step(doc, "typed", "kept", t0 + 100ms);
    keeper.step(doc, "typed more", "kept", t0 + 900ms);
    keeper.step(doc, "typed more", "kept", t0 + 1800ms);
    EXPECT_FALSE(std::filesystem::exists(draft)) << "still typing: each change starts the pause again";
    keeper.step(doc, "typed more", "kept", t0 + 1900ms);
    EXPECT_EQ(read_draft(doc), "typed more");

    keeper.step(doc, "typed even more", "kept", t0 + 2000ms);
    keeper.flush(doc, "typed even more", "kept");
    EXPECT_EQ(read_draft(doc), "typed even more") << "closing does not wait";

    keeper.step(doc, "kept", "kept", t0 + 2100ms);
    EXPECT_FALSE(std::filesystem::exists(draft)) << "back at the kept text at once";

    DraftKeeper next(read_draft(doc));
    next.flush(doc, "kept", "kept");
    EXPECT_FALSE(std::filesystem::exists(draft));
}

}  // namespace
}  // namespace korvane::studio
