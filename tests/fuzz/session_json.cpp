// session.json of a kept session, read when the past sessions are listed.

#include "fuzz/support/fuzz_target.h"
#include "storage/sessions.h"

std::vector<std::string> korvane::fuzz::seeds() {
    return {korvane::session_json("2025-01-05 14:03:09", "ks_ferrari_488_gt3", "monza", 12, 108456),
            R"({"started": "", "car": "", "track": "", "laps": 0, "best_ms": 0})"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto session = korvane::session_from_json(korvane::fuzz::as_text(data, size));
    if (!session) return 0;
    const std::string again =
        korvane::session_json(session->started, session->car, session->track, session->laps, session->best_ms);
    if (!korvane::session_from_json(again)) korvane::fuzz::fail("a session it read does not read back");
    return 0;
}
