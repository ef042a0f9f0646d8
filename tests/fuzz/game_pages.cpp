// The simulators' three shared pages, which another process writes: the input is cut into
// the pages of one game's layout (the first byte picks the game), the version checked and the
// pages turned into a reading. Any bytes make a reading; none may crash.

#include <algorithm>
#include <cstring>
#include <vector>

#include "fuzz/support/fuzz_target.h"
#include "games/ac_pages.h"
#include "games/ac_reader.h"
#include "games/acc_reader.h"
#include "games/shared_pages_reader.h"
#include "games/wide_text.h"
#include "core/games/page_writer.h"

namespace {

std::string joined(std::uint8_t game, std::initializer_list<const korvane::testing::PageWriter*> pages) {
    std::string out(1, static_cast<char>(game));
    for (const auto* p : pages)
        out.append(reinterpret_cast<const char*>(p->bytes().data()), p->bytes().size());
    return out;
}

}  // namespace

std::vector<std::string> korvane::fuzz::seeds() {
    using namespace korvane::testing;
    const PageWriter ac[] = {ac_physics_page(3), ac_graphics_page(3), ac_static_page()};
    const PageWriter acc[] = {acc_physics_page(), acc_graphics_page(), acc_static_page()};
    return {joined(0, {&ac[0], &ac[1], &ac[2]}), joined(1, {&acc[0], &acc[1], &acc[2]})};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const korvane::games::PageLayout& layout = (data[0] & 1) == 0 ? korvane::games::ac_layout() : korvane::games::acc_layout();
    // Pages shorter than their layout are padded with zeros, as a fresh mapping reads.
    const std::size_t sizes[] = {layout.physics_size, layout.graphics_size, layout.static_size};
    std::vector<std::byte> pages[3];
    std::size_t at = 1;
    for (int i = 0; i < 3; ++i) {
        pages[i].assign(sizes[i], std::byte{0});
        const std::size_t n = std::min(sizes[i], size - std::min(size, at));
        if (n > 0) std::memcpy(pages[i].data(), data + at, n);
        at += sizes[i];
    }
    const korvane::games::PageCopies copies{pages[0], pages[1], pages[2]};
    const std::string version = korvane::games::page_wide_text(copies.statics, korvane::games::ac::statics::sm_version,
                                                        korvane::games::ac::k_version_units);
    const bool known = std::find(layout.versions.begin(), layout.versions.end(), version) != layout.versions.end();
    if (!known && (data[0] & 2) == 0) return 0;  // half the inputs convert whatever the version
    const korvane::Reading reading = layout.convert(copies);
    static_cast<void>(reading);
    return 0;
}
