// look.json and the motion settings, as the data folder or a LOOK share line hands them in.
// Read or refused; what reads writes back to text that reads as the same choice.

#include "fuzz/support/fuzz_target.h"
#include "look/look_settings.h"
#include "look/motion_settings.h"

std::vector<std::string> korvane::fuzz::seeds() {
    korvane::MotionChosen calm;
    calm.rise = false;
    return {
        korvane::fuzz::for_reader(0, korvane::look_settings_text(korvane::Chosen{})),
        korvane::fuzz::for_reader(1, korvane::motion_settings_text(calm)),
    };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text = korvane::fuzz::as_text(data + 1, size - 1);
    if (korvane::fuzz::pick_reader(data[0], 2) == 0) {
        korvane::fuzz::expect_reads_back(text, korvane::read_look_settings, korvane::look_settings_text,
                                         "a look it read does not read back");
    } else {
        korvane::fuzz::expect_reads_back(text, korvane::read_motion_settings, korvane::motion_settings_text,
                                         "motion settings it read do not read back");
    }
    return 0;
}
