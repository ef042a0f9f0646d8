// A track's fast_lane.ai: a count-prefixed binary file. Read or refused; what is read becomes
// the circuit line and the pit lane without a crash.

#include "fuzz/support/fuzz_target.h"
#include "games/assetto_corsa/ai_line.h"
#include "support/ai_file.h"

std::vector<std::string> korvane::fuzz::seeds() {
    using korvane::testing::AiFile;
    return {AiFile::square(8).bytes(), AiFile::square(4, false).bytes(), AiFile::square(1).bytes()};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto spline = korvane::games::parse_ai_spline(korvane::fuzz::as_text(data, size));
    if (!spline) return 0;
    static_cast<void>(korvane::games::circuit_line_from(*spline));
    static_cast<void>(korvane::games::pit_lane_from(*spline));
    return 0;
}
