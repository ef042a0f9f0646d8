// Writing and reading one reading as JSON: a watched session does both up to 60 times a
// second.

#include <benchmark/benchmark.h>

#include "telemetry/reading_json.h"

namespace {

korvane::Reading busy_reading() {
    korvane::Reading r;
    r.car.speed_kmh = 211.37f;
    r.car.rpm = 7412;
    r.car.gear = 5;
    r.car.throttle = 0.913f;
    r.car.steer_angle = -0.0734f;
    r.car.fuel_litres = 48.21f;
    r.car.acc_g = {1.213f, 0.98f, -0.412f};
    for (int w = 0; w < 4; ++w) {
        const float f = static_cast<float>(w);
        r.car.wheel_slip[w] = 0.013f * f;
        r.car.wheel_load[w] = 3412.5f + 101.3f * f;
        r.car.tyre_pressure_psi[w] = 27.31f + 0.07f * f;
        r.car.tyre_wear[w] = 97.42f - f;
        r.car.tyre_core_temp_c[w] = 84.13f + f;
        r.car.tyre_temp_inner_c[w] = 88.7f + f;
        r.car.tyre_temp_middle_c[w] = 85.91f + f;
        r.car.tyre_temp_outer_c[w] = 82.05f + f;
        r.car.brake_temp_c[w] = 412.6f + 10 * f;
        r.car.camber_rad[w] = -0.0523f;
        r.car.suspension_travel[w] = 0.0312f;
    }
    r.car.ride_height_m = {0.0521f, 0.0713f};
    r.car.brake_bias = 0.565f;
    r.car.air_temp_c = 24.5f;
    r.car.road_temp_c = 33.25f;
    r.car.force_feedback = 0.873f;
    r.session.status = korvane::SessionStatus::Live;
    r.session.kind = korvane::SessionKind::Practice;
    r.session.completed_laps = 7;
    r.session.current_lap_ms = 61234;
    r.session.last_lap_ms = 92456;
    r.session.best_lap_ms = 91877;
    r.session.session_time_left_ms = 1.234e6f;
    r.session.track_position = 0.6641f;
    r.session.distance_travelled_m = 41234.5f;
    r.session.car_position_m = {-312.41f, 12.3f, 845.77f};
    r.session.surface_grip = 0.98f;
    r.session.compound = "Semislicks (SM)";
    r.fixed.car_model = "ks_porsche_911_gt3_r_2016";
    r.fixed.track = "ks_nurburgring";
    r.fixed.track_config = "layout_gp_a";
    r.fixed.driver_name = "Driver";
    r.fixed.max_rpm = 9250;
    r.fixed.track_length_m = 5137.0f;
    r.capabilities.sectors = true;
    r.capabilities.tyre_wear = true;
    return r;
}

void BM_WriteReading(benchmark::State& state) {
    const korvane::Reading reading = busy_reading();
    std::string out;
    for (auto _ : state) {
        out.clear();
        korvane::append_reading_json(out, reading);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size()));
}
BENCHMARK(BM_WriteReading);

void BM_ReadReading(benchmark::State& state) {
    const std::string text = korvane::reading_to_json(busy_reading());
    for (auto _ : state) {
        auto reading = korvane::reading_from_json(text);
        benchmark::DoNotOptimize(reading);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadReading);

}  // namespace
