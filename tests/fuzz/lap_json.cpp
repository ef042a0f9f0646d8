// A saved lap file: read or refused with a line; what is read writes and reads back.

#include "fuzz/support/fuzz_target.h"
#include "telemetry/lap_json.h"

std::vector<std::string> korvane::fuzz::seeds() {
    korvane::LapData lap;
    lap.lap_number = 3;
    lap.lap_time_ms = 92456;
    lap.valid = true;
    lap.car_model = "demo_gt3";
    lap.track_name = "demo";
    for (int i = 0; i < 4; ++i) {
        korvane::TelemetryPoint p;
        p.distance = static_cast<float>(i) / 4.0f;
        p.time_ms = i * 16;
        p.speed = 100.0f + static_cast<float>(i);
        lap.telemetry_trace.push_back(p);
    }
    return {korvane::lap_to_json(korvane::LapData{}), korvane::lap_to_json(lap)};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto lap = korvane::lap_from_json(korvane::fuzz::as_text(data, size));
    if (!lap) return 0;
    if (!korvane::lap_from_json(korvane::lap_to_json(*lap))) korvane::fuzz::fail("a lap it read does not read back");
    return 0;
}
