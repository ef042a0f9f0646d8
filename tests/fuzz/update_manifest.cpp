// The update manifest from the site: read or refused with a line, and what it means for this
// program worked out whatever it holds.

#include "fuzz/support/fuzz_target.h"
#include "modules/self_update.h"

std::vector<std::string> korvane::fuzz::seeds() {
    return {
        R"({"version": "0.9.0", "notes": "Faster.", "linux": {"url": "https://korvane.app/download/korvane",
            "sha256": "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855", "size": 52000000},
            "windows": {"url": "https://korvane.app/download/korvane.exe", "sha256": "00", "size": 0}})",
        R"(["0.1.0", "", null, null])",
    };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(korvane::fuzz::as_text(data, size));
    static_cast<void>(korvane::read_manifest(text));
    static_cast<void>(korvane::update_check_outcome(text));
    // The header check of a download sees any bytes at any claimed size.
    static_cast<void>(korvane::check_platform_build(text, size));
    static_cast<void>(korvane::check_platform_build(text, korvane::k_min_build_bytes));
    return 0;
}
