// One engineer pass over a car at racing speed, as the source thread runs it 60
// times a second: with everything in its window, with three findings, and with
// every rule reporting.

#include <benchmark/benchmark.h>

#include "base/clock.h"
#include "config/app_config.h"
#include "engineer/engineer.h"

namespace {

using namespace korvane;

struct Scene {
    EngineerState state = make_engineer_state(default_config());
    Car car;
    Session session;
};

Scene healthy_gt3() {
    Scene scene;
    scene.state.car_class = CarClass::Gt3;
    scene.state.capabilities = Capabilities{.tyre_edge_temps = true,
                                            .sectors = true,
                                            .setups = true,
                                            .tyre_wear = true,
                                            .track_grip = true,
                                            .ride_height = true};
    scene.state.corner_samples = 400;
    scene.state.corner_spread = {7.0f, 8.0f, 6.5f, 7.5f};
    scene.car.speed_kmh = 182.0f;
    scene.car.tyre_pressure_psi = {27.6f, 27.4f, 27.7f, 27.5f};
    scene.car.tyre_wear = {98.2f, 98.4f, 98.9f, 99.0f};
    scene.car.tyre_temp_inner_c = {88.0f, 87.0f, 85.0f, 84.0f};
    scene.car.tyre_temp_middle_c = {84.0f, 83.0f, 82.0f, 81.0f};
    scene.car.tyre_temp_outer_c = {80.0f, 79.0f, 78.0f, 77.0f};
    scene.car.camber_rad = {-0.06f, 0.06f, -0.04f, 0.04f};
    scene.session.compound = "Medium";
    scene.session.surface_grip = 0.97f;
    return scene;
}

void run_passes(benchmark::State& bench, Scene scene) {
    FakeClock clock;
    for (int i = 0; i < 80; ++i) {  // past the debounce, as on a real stint
        run_engineer(scene.state, scene.car, scene.session, clock);
        clock.advance_ms(16);
    }
    const std::uint32_t run = scene.state.over_rotation_run;
    const float peak = scene.state.over_rotation_peak;
    std::size_t findings = 0;
    for (auto _ : bench) {
        // A report starts the over-rotation run afresh; keep it long enough to report.
        scene.state.over_rotation_run = run;
        scene.state.over_rotation_peak = peak;
        auto advice = run_engineer(scene.state, scene.car, scene.session, clock);
        benchmark::DoNotOptimize(advice.data());
        clock.advance_ms(16);
        findings = advice.size();
    }
    bench.counters["findings"] = static_cast<double>(findings);
}

void BM_EngineerPassQuiet(benchmark::State& bench) { run_passes(bench, healthy_gt3()); }

void BM_EngineerPassThreeFindings(benchmark::State& bench) {
    Scene scene = healthy_gt3();
    scene.car.tyre_pressure_psi[0] = scene.car.tyre_pressure_psi[1] = 30.2f;
    scene.car.tyre_temp_outer_c[3] = scene.car.tyre_temp_inner_c[3] = 118.0f;
    scene.state.corner_spread[2] = 17.0f;
    run_passes(bench, scene);
}

// Every rule has something to say: 21 findings.
void BM_EngineerPassEveryRule(benchmark::State& bench) {
    Scene scene = healthy_gt3();
    EngineerState& s = scene.state;
    s.capabilities.brake_wear = true;
    s.stint_laps = 4;
    s.tyre_laps_left = {3.0f, 3.0f, 3.0f, 3.0f};
    s.corner_spread = {18.0f, 1.0f, 8.0f, 8.0f};
    s.window_frames = 500;
    s.bottoming_frames = {40, 35, 0, 0};
    s.front_lock_frames = 30;
    s.rake_low_speed = 25.0f;
    s.rake_high_speed = 12.0f;
    s.coast_frames = 80;
    s.understeer_frames = 40;
    s.oversteer_frames = 40;
    s.over_rotation_run = 50;
    s.over_rotation_peak = 6.0f;
    s.fuel_laps_left = 1.5f;
    s.clip_frames = 60;
    Car& car = scene.car;
    car.fuel_litres = 3.0f;
    car.tyre_pressure_psi = {24.0f, 31.0f, 27.5f, 27.5f};
    car.tyre_temp_inner_c = car.tyre_temp_middle_c =
        car.tyre_temp_outer_c = {90.0f, 90.0f, 60.0f, 110.0f};
    car.tyre_wear = {80.0f, 92.0f, 100.0f, 100.0f};
    car.brake_pad_mm = {7.0f, 11.0f, 20.0f, 20.0f};
    car.brake_disc_mm = {32.0f, 32.0f, 28.0f, 32.0f};
    car.brake_temp_c = {700.0f, 700.0f, 300.0f, 300.0f};
    scene.session.kind = SessionKind::Race;
    scene.session.total_laps = 10;
    scene.session.fuel_per_lap = 2.0f;
    run_passes(bench, scene);
}

BENCHMARK(BM_EngineerPassQuiet);
BENCHMARK(BM_EngineerPassThreeFindings);
BENCHMARK(BM_EngineerPassEveryRule);

}  // namespace
