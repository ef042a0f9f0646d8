#pragma once

// The GUIDE screen: the chapter list on the left, the chosen chapter on the right. The chosen
// chapter lives only as long as the object: every rebuild of the screen list starts again at
// the first one.

#include <optional>
#include <string>
#include <vector>

#include "screens/guide/guide_chapters.h"
#include "screens/screen.h"

namespace korvane {

class GuideScreen : public Screen {
public:
    std::string title() const override { return "GUIDE"; }
    std::vector<std::string> tabs() const override { return {}; }
    // Shows nothing of the live state.
    std::optional<std::uint64_t> shown_reading_key(const LiveState&) const override { return 0; }
    std::optional<std::string> replaces() const override { return std::nullopt; }
    // The largest value opens "Watching a friend drive"; any index is held to the last chapter.
    void set_tab(unsigned index) override;
    void ui(LiveState& live) override;

    unsigned chapter() const { return chapter_; }

private:
    unsigned chapter_ = 0;
};

// One block as the chapter draws it, at the cursor, wrapped to the area's width.
void draw_guide_block(const GuideBlock& block);
// The chapter at `index` of the list, or the first fixed chapter when it is past the end.
const GuideChapter& guide_chapter_at(const std::vector<const GuideChapter*>& chapters, unsigned index);

}  // namespace korvane
