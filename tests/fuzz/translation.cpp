// The translation table beside the program (ru.json), which anyone may edit, and the holes
// filled into its texts.

#include "fuzz/support/fuzz_target.h"
#include "i18n/locale_table.h"
#include "i18n/translate.h"

std::vector<std::string> korvane::fuzz::seeds() {
    return {R"({"FUEL LOW: {0} laps": "МАЛО ТОПЛИВА: {0} кр.", "Tyres|category": "Шины"})", "{}",
            R"({"a": "{0}{1}{2}{999999}{"})"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = korvane::fuzz::as_text(data, size);
    const auto table = korvane::parse_translation_table(text);
    if (table) {
        for (const auto& [key, value] : *table) static_cast<void>(korvane::fill_holes(value, {"7", "Monza"}));
    }
    static_cast<void>(korvane::fill_holes(text, {"a", "b", "c"}));
    return 0;
}
