// One engineer pass over a car at racing speed, as the source thread runs it 60
// times a second: once with everything in its window, once with three findings.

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
    for (auto _ : bench) {
        auto advice = run_engineer(scene.state, scene.car, scene.session, clock);
        benchmark::DoNotOptimize(advice.data());
        clock.advance_ms(16);
    }
}

void BM_EngineerPassQuiet(benchmark::State& bench) { run_passes(bench, healthy_gt3()); }

void BM_EngineerPassThreeFindings(benchmark::State& bench) {
    Scene scene = healthy_gt3();
    scene.car.tyre_pressure_psi[0] = scene.car.tyre_pressure_psi[1] = 30.2f;
    scene.car.tyre_temp_outer_c[3] = scene.car.tyre_temp_inner_c[3] = 118.0f;
    scene.state.corner_spread[2] = 17.0f;
    run_passes(bench, scene);
}

BENCHMARK(BM_EngineerPassQuiet);
BENCHMARK(BM_EngineerPassThreeFindings);

}  // namespace
