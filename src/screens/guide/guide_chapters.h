#pragma once

// The GUIDE's chapters: fixed texts built into the program, each a list of typed blocks that
// one renderer draws. Twenty-two chapters always, and one more on writing screens while the
// studio module is on.

#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

namespace korvane {

enum class GuideKind : std::uint8_t {
    Title,
    Heading,
    Paragraph,
    Code,
    AlarmCode,
    Tip,
    Caution,
    Problem,
    Fix,
    Equation,
    Gap,
};

struct GuideBlock {
    GuideKind kind;
    std::string_view text;  // empty for a gap; may hold line breaks
};

struct GuideChapter {
    std::string_view title;  // the entry in the SECTIONS list
    std::span<const GuideBlock> blocks;
};

// The twenty-two fixed chapters, then the studio chapter when `with_studio`.
std::vector<const GuideChapter*> guide_chapters(bool with_studio);
// The same, with the studio module as it is now.
std::vector<const GuideChapter*> list_guide_chapters();

// "Watching a friend drive": where a request for the guide from the sharing window lands.
inline constexpr unsigned k_watching_chapter = 16;
// The chapter set_tab chooses: the largest value stands for the watching chapter, and
// everything is held to the last chapter of the list.
unsigned guide_chapter_for(unsigned index, std::size_t chapter_count);

}  // namespace korvane
