// What the setup cloud answers: its manifest and one car's setups, strict JSON from a public
// host. Read or refused with a line.

#include "fuzz/support/fuzz_target.h"
#include "net/setup_cloud.h"
#include "games/car_setup.h"

std::vector<std::string> korvane::fuzz::seeds() {
    return {
        std::string("m") + R"([{"id": "ks_ferrari_488_gt3", "count": 3, "authors": ["ana"]},
                               {"id": "bmw_m4_gt3", "count": 18446744073709551615, "authors": []}])",
        std::string("s") + R"([{"name": "Monza quali", "source": "monza", "author": "ana", "car_id": "ks_ferrari_488_gt3",
                               "fuel": 30, "camber_lf": -35, "gears": [12, 15, 18]}])",
    };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text = korvane::fuzz::as_text(data + 1, size - 1);
    if ((data[0] & 1) == 0) {
        static_cast<void>(korvane::setup_manifest_from_json(text));
    } else {
        static_cast<void>(korvane::car_setups_from_json(text));
        static_cast<void>(korvane::car_setup_from_json(text));
    }
    return 0;
}
