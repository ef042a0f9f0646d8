// A screen document the user wrote or pasted: compiled whatever it holds, each bad line a
// message of its own; every compiled formula and sentence evaluates on a sample without a
// crash.

#include <vector>

#include "fuzz/support/fuzz_target.h"
#include "kvl/document_files.h"
#include "kvl/eval.h"
#include "kvl/screen_document.h"

std::vector<std::string> korvane::fuzz::seeds() {
    return {std::string(korvane::kvl::starter_document()),
            "screen MINE\n  panel SPEED\n    row Speed = speed km/h 0..320\n    sentence going {speed} km/h in {gear}\n"
            "let fast = speed > 200\nstate best = max(best, speed)\n"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const korvane::kvl::ScreenDocument doc = korvane::kvl::compile_document(korvane::fuzz::as_text(data, size));
    const std::vector<float> values(korvane::kvl::slot_names(doc.statements).size(), 1.5f);
    korvane::Sample sample;
    sample.speed = 212.0f;
    sample.gear = 4;
    for (const auto& screen : doc.compiled_screens)
        for (const auto& panel : screen)
            for (const auto& line : panel) {
                if (line.formula) static_cast<void>(korvane::kvl::eval_formula(*line.formula, sample, values, nullptr));
                static_cast<void>(korvane::kvl::format_sentence(line.sentence, &sample, values));
            }
    return 0;
}
