#pragma once

// Made-up readings of a car lapping the demo circuit. Deterministic: the clock is the
// number of readings times the poll interval, and the little randomness there is comes
// from a fixed seed, so a test sees the same laps on every run.

#include <array>
#include <cstdint>
#include <memory>

#include "live/demo_circuit.h"
#include "telemetry/reading.h"

namespace korvane {

// What the demo's readings report: everything a reading can carry.
Capabilities demo_capabilities();

class DemoSource {
public:
    DemoSource(std::shared_ptr<const DemoCircuit> circuit, std::uint32_t update_rate_ms,
               std::uint64_t seed = 0x6b6f7276616e65ull);

    // The next reading, one poll interval after the previous one.
    Reading next();

    const DemoCircuit& circuit() const { return *circuit_; }

private:
    struct Wheel {
        float core_c = 0;
        std::array<float, 3> tread_c{};  // inner, middle, outer
        float wear = 100;
        float brake_c = 0;
        float pad_mm = 0;
        float disc_mm = 0;
    };

    // Noise passed through two lags: it wanders rather than jitters.
    struct Wander {
        float rough = 0;
        float smooth = 0;
    };

    static float random01(std::uint64_t& state);
    void start_lap();
    void finish_lap(float lap_s);
    void advance_wheels(float dt, float v, float lat_g, float lon_g, float brake,
                        const std::array<float, 4>& load, const std::array<float, 4>& slip);

    std::shared_ptr<const DemoCircuit> circuit_;
    float dt_s_;
    // Two streams: the laps' pace and incidents do not shift when the per-reading detail
    // draws more or fewer numbers.
    std::uint64_t lap_rng_;
    std::uint64_t rng_;

    float along_m_ = 0;
    float lap_s_ = 0;
    float session_s_ = 0;
    float travelled_m_ = 0;
    std::int32_t completed_laps_ = 0;
    std::int32_t last_lap_ms_ = 0;
    std::int32_t best_lap_ms_ = 0;
    float best_pace_ = 0;
    float pace_ = 1;
    bool lap_valid_ = true;
    float excursion_at_m_ = -1;  // where this lap's trip over the kerbs happens, if any
    float excursion_left_s_ = 0;
    float lockup_left_s_ = 0;
    std::int32_t sector_ = 0;
    float sector_start_s_ = 0;
    std::int32_t last_sector_ms_ = 0;
    std::int32_t gear_ = 1;
    float throttle_ = 0;
    float brake_ = 0;
    float lon_accel_ = 0;  // m/s², as the chassis feels it
    std::array<Wander, 2> wander_{};  // lateral, longitudinal
    float fuel_ = 0;
    float air_c_ = 23.5f;
    float road_c_ = 31.0f;
    float grip_ = 0.96f;
    std::array<Wheel, 4> wheels_{};
};

}  // namespace korvane
