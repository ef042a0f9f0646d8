// The after-lap debrief of a 5,400-sample lap, as the ENGINEER screen builds it on
// every frame it draws: a clean lap, and a lap with all twelve findings.

#include <benchmark/benchmark.h>

#include "config/app_config.h"
#include "engineer/debrief.h"
#include "support/debrief_laps.h"

namespace {

using namespace korvane;

LapRecord clean_lap() {
    LapRecord lap;
    lap.car_model = "ks_audi_r8_lms";
    lap.telemetry_trace.resize(5400);
    lap.avg_wheels_pressure = {27.5f, 27.5f, 27.0f, 27.0f};
    lap.avg_tyre_temp = {85, 85, 85, 85};
    lap.avg_tyre_temp_i = {90, 90, 90, 90};
    lap.avg_tyre_temp_o = {82, 82, 82, 82};
    lap.max_brake_temp = {600, 600, 450, 450};
    lap.avg_ride_height = {0.030f, 0.045f};
    lap.coasting_percent = 6.0f;
    return lap;
}

void run_debrief(benchmark::State& bench, const LapRecord& lap) {
    const AppConfig config = default_config();
    std::size_t findings = 0;
    for (auto _ : bench) {
        auto debrief = build_debrief(lap, config);
        benchmark::DoNotOptimize(debrief.data());
        findings = debrief.size();
    }
    bench.counters["findings"] = static_cast<double>(findings);
}

void BM_DebriefCleanLap(benchmark::State& bench) { run_debrief(bench, clean_lap()); }
void BM_DebriefTwelveFindings(benchmark::State& bench) { run_debrief(bench, testing::lap_with_every_debrief_finding()); }

BENCHMARK(BM_DebriefCleanLap);
BENCHMARK(BM_DebriefTwelveFindings);

}  // namespace
