// User screens evaluate their formulas on the window thread: every row on every frame, and
// the lap functions once per preparation over whole laps.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "kvl/document_files.h"
#include "kvl/eval.h"
#include "kvl/screen_document.h"

namespace {

using namespace korvane;
using namespace korvane::kvl;

std::vector<Sample> make_lap(int n, float pace) {
    std::vector<Sample> lap(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(n);
        Sample& s = lap[static_cast<std::size_t>(i)];
        s.distance = f;
        s.time_ms = static_cast<std::int32_t>(f * 100'000.0f);
        s.speed = pace + 60.0f * std::sin(f * 40.0f);
        s.lat_g = 1.8f * std::sin(f * 31.0f);
        s.lon_g = 1.2f * std::cos(f * 17.0f);
        s.rpms = static_cast<std::uint32_t>(6000.0f + 1500.0f * std::sin(f * 50.0f));
        s.gear = 3;
        s.detail.fuel = 20.0f - f;
    }
    return lap;
}

// One typical row: the starter's grip used, its let put in.
void BM_RowFormulaOneSample(benchmark::State& state) {
    const Formula f = compile_formula("clamp((hypot(lat_g, lon_g)) / 1.6 * 100, 0, 100)", {}).value();
    const auto lap = make_lap(1000, 180.0f);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(eval_formula(f, lap[i], {}, nullptr));
        i = (i + 1) % lap.size();
    }
}
BENCHMARK(BM_RowFormulaOneSample);

void BM_CompileStarterDocument(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(compile_document(starter_document()));
}
BENCHMARK(BM_CompileStarterDocument)->Unit(benchmark::kMicrosecond);

// The worst a readable document may ask: 256 KiB of lets and of rows that use them.
void BM_CompileLargestDocument(benchmark::State& state) {
    std::string doc;
    for (int i = 0; i < 9000; ++i) doc += "let a" + std::to_string(i) + " = 1\n";
    doc += "panel P\n";
    while (doc.size() < max_document_bytes - 16) doc += "R = a1\n";
    for (auto _ : state) benchmark::DoNotOptimize(compile_document(doc));
}
BENCHMARK(BM_CompileLargestDocument)->Unit(benchmark::kMillisecond);

// Every formula of the starter prepared over a 6,000-sample lap, with best and last laps,
// plus a delta curve and an aggregate so the lap functions do their work.
void BM_PrepareLapValues(benchmark::State& state) {
    ScreenDocument doc = compile_document(std::string(starter_document()) +
                                          "panel LAP\nDelta = speed - best(speed)\nTop = highest(speed)\n"
                                          "Gap = last(speed) - best(speed)\n");
    const auto current = make_lap(6000, 181.0f);
    const auto best = make_lap(6000, 183.0f);
    const auto last = make_lap(6000, 182.0f);
    for (auto _ : state) {
        for (auto& panels : doc.compiled_screens) {
            for (auto& lines : panels) {
                for (CompiledPanelLine& line : lines) {
                    if (line.formula) prepare_lap_values(*line.formula, current, best, last);
                    for (Formula& hole : line.sentence.formulas) prepare_lap_values(hole, current, best, last);
                    if (line.condition) prepare_lap_values(*line.condition, current, best, last);
                }
            }
        }
    }
}
BENCHMARK(BM_PrepareLapValues)->Unit(benchmark::kMillisecond);

}  // namespace
