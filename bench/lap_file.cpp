// A finished lap is written on the telemetry thread, so its file must be made well inside
// one 16 ms reading interval: a 90 s lap at 60 Hz (5,400 samples) and a long one (25,000).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>

#include "platform/files.h"
#include "storage/atomic_file.h"
#include "storage/lap_saver.h"
#include "storage/sessions.h"
#include "telemetry/lap_json.h"

namespace {

using namespace korvane;

LapData make_lap(int samples) {
    LapData lap;
    lap.lap_number = 7;
    lap.lap_time_ms = 95432;
    lap.valid = true;
    lap.sectors = {31000, 33000, 31432};
    lap.car_model = "ks_ferrari_488_gt3";
    lap.track_name = "spa";
    lap.track_length_m = 7004;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    lap.telemetry_trace.reserve(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(samples);
        TelemetryPoint p;
        p.distance = f;
        p.time_ms = static_cast<std::int32_t>(f * 95432.0f);
        p.speed = 180.0f + 60.0f * std::sin(f * 40.0f) + noise(rng);
        p.gas = std::clamp(0.5f + noise(rng), 0.0f, 1.0f);
        p.brake = std::clamp(noise(rng), 0.0f, 1.0f);
        p.gear = 1 + i % 6;
        p.rpms = 5000u + static_cast<std::uint32_t>(i % 3000);
        p.steer = 0.3f * std::sin(f * 25.0f);
        p.lat_g = 1.8f * std::sin(f * 25.0f);
        p.lon_g = noise(rng);
        p.slip_avg = 0.05f * noise(rng);
        p.x = 500.0f * std::cos(f * 6.2831853f);
        p.y = 300.0f * std::sin(f * 6.2831853f);
        Detail& d = p.detail;
        d.measured = true;
        d.fuel = 60.0f - 3.0f * f;
        d.brake_bias = 56.5f;
        for (int w = 0; w < 4; ++w) {
            d.tyre_core_temp_c[w] = 85.0f + noise(rng);
            d.tyre_temp_inner_c[w] = 88.0f + noise(rng);
            d.tyre_temp_middle_c[w] = 86.0f + noise(rng);
            d.tyre_temp_outer_c[w] = 84.0f + noise(rng);
            d.tyre_pressure_psi[w] = 27.5f + 0.1f * noise(rng);
            d.tyre_wear[w] = 98.0f - f;
            d.wheel_slip[w] = 0.02f * noise(rng);
            d.brake_temp_c[w] = 450.0f + 100.0f * noise(rng);
            d.brake_pad_mm[w] = 28.0f;
            d.wheel_load[w] = 4000.0f + 500.0f * noise(rng);
            d.suspension_travel[w] = 0.05f + 0.01f * noise(rng);
            d.camber_rad[w] = -0.05f;
        }
        d.ride_height_m = {0.06f, 0.08f};
        d.ffb = 0.7f + 0.2f * noise(rng);
        d.air_temp_c = 24.0f;
        d.road_temp_c = 31.0f;
        lap.telemetry_trace.push_back(p);
    }
    return lap;
}

struct RemoveAtExit {
    std::filesystem::path path;
    ~RemoveAtExit() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

std::filesystem::path bench_folder() {
    // One folder per run: another copy of this program may be measuring at the same time.
    static const auto p = std::filesystem::temp_directory_path() /
                          ("korvane-bench-lap-file-" + std::to_string(platform::current_process_id()));
    static const RemoveAtExit cleanup{p};
    std::filesystem::create_directories(p);
    return p;
}

void BM_LapToJson(benchmark::State& state) {
    const LapData lap = make_lap(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = lap_to_json(lap);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

// What the telemetry thread pays at a lap end: the text, the synced file and session.json.
void BM_WriteLapFile(benchmark::State& state) {
    const LapData lap = make_lap(static_cast<int>(state.range(0)));
    const auto root = bench_folder() / "sessions";
    SessionWriter writer(root, [] { return std::string("2025-01-05 14:03:09"); });
    for (auto _ : state) {
        auto written = writer.write_lap(lap);
        if (!written) state.SkipWithError(written.error().c_str());
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

// What the telemetry thread pays when the saver's thread does the writing: the shared lap
// handed over.
void BM_HandLapToSaver(benchmark::State& state) {
    const SharedLap lap = std::make_shared<const LapData>(make_lap(static_cast<int>(state.range(0))));
    const auto root = bench_folder() / "saver";
    {
        LapSaver saver(root, [] { return std::string("2025-01-05 14:03:09"); });
        for (auto _ : state) {
            saver.save(lap);
            state.PauseTiming();
            saver.wait_idle();
            state.ResumeTiming();
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

void BM_ReadLapFile(benchmark::State& state) {
    const LapData lap = make_lap(static_cast<int>(state.range(0)));
    const auto file = bench_folder() / "lap.json";
    if (!write_file_atomically(file, lap_to_json(lap))) state.SkipWithError("could not write");
    // Read past the saved-lap cap so the parse is measured even for laps whose file outgrows it.
    state.counters["over_cap"] = std::filesystem::file_size(file) > lap_file_max_bytes() ? 1 : 0;
    for (auto _ : state) {
        auto bytes = read_file_bounded(file, std::size_t{1} << 30);
        if (!bytes) {
            state.SkipWithError(bytes.error().c_str());
            break;
        }
        auto back = lap_from_json(*bytes);
        if (!back) {
            state.SkipWithError(back.error().c_str());
            break;
        }
        benchmark::DoNotOptimize(back);
    }
    std::error_code ec;
    std::filesystem::remove(file, ec);
}

}  // namespace

BENCHMARK(BM_LapToJson)->Arg(5400)->Arg(25000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteLapFile)->Arg(5400)->Arg(25000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandLapToSaver)->Arg(5400)->Arg(25000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLapFile)->Arg(5400)->Arg(25000)->Unit(benchmark::kMillisecond);
