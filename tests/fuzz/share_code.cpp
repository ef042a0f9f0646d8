// A pasted share code: the carried text or one of the four messages, never a crash; what is
// accepted encodes again to a code that gives the same text back.

#include "fuzz/support/fuzz_target.h"
#include "look/look_settings.h"
#include "look/share_code.h"

std::vector<std::string> korvane::fuzz::seeds() {
    korvane::Chosen paper;
    paper.palette = "Paper";
    paper.corners = korvane::LookCorners::Soft;
    const std::string code = korvane::encode_share_code("look", korvane::look_settings_compact(paper));
    return {code,
            korvane::encode_share_code("look", ""),
            korvane::encode_share_code("look", "line one\nline two — ✓"),
            code.substr(0, code.size() / 2),
            "KVL1.look.e3b0c442.eJwDAAAAAAE="};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = korvane::decode_share_code("look", korvane::fuzz::as_text(data, size));
    if (!text) {
        if (text.error().empty()) korvane::fuzz::fail("a refused code gave no message");
        return 0;
    }
    const auto again = korvane::decode_share_code("look", korvane::encode_share_code("look", *text));
    if (!again || *again != *text) korvane::fuzz::fail("an accepted text does not come back from its own code");
    return 0;
}
