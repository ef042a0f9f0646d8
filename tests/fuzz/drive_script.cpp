// The KORVANE_DRIVE script a tester hands the program: steps read or refused with a line,
// times never going backwards.

#include "app/drive_script.h"
#include "fuzz/support/fuzz_target.h"

std::vector<std::string> korvane::fuzz::seeds() {
    return {
        "0.5 shot start.png; 1 click TELEMETRY; 1.5 screen STUDIO; 2 key Ctrl+Shift+S; 2.5 type hello; 3 report; 4 quit",
        "0 key Enter; 0 key PageDown; 0.25 click \"Two words\"",
    };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto steps = korvane::parse_drive_script(korvane::fuzz::as_text(data, size));
    if (!steps) return 0;
    double last = 0;
    for (const korvane::DriveStep& step : *steps) {
        if (step.at < last) korvane::fuzz::fail("the steps go back in time");
        last = step.at;
        static_cast<void>(step.describe());
    }
    return 0;
}
