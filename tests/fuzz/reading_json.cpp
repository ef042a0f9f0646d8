// A reading as a peer on the network sends it: accepted or refused with a line, never a
// crash; what is accepted writes and reads back to the same text.

#include "fuzz/support/fuzz_target.h"
#include "telemetry/reading_json.h"

std::vector<std::string> korvane::fuzz::seeds() {
    korvane::Reading r;
    r.fixed.car_model = "ks_ferrari_488_gt3";
    r.fixed.track = "monza";
    r.car.speed_kmh = 231.5f;
    r.car.tyre_pressure_psi = {27.1f, 27.3f, 26.9f, 27.0f};
    r.session.compound = "Soft";
    return {korvane::reading_to_json(korvane::Reading{}), korvane::reading_to_json(r)};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto reading = korvane::reading_from_json(korvane::fuzz::as_text(data, size));
    if (!reading) return 0;
    const std::string once = korvane::reading_to_json(*reading);
    const auto again = korvane::reading_from_json(once);
    if (!again) korvane::fuzz::fail("a reading it accepted does not read back");
    if (korvane::reading_to_json(*again) != once) korvane::fuzz::fail("a reading changes when written again");
    return 0;
}
