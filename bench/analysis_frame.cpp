// One ANALYSIS frame, headless at 1280×800, per built page, over a session of 30 finished
// laps of 5,400 samples and a full ring: the copy under the lock, the rows, the status line
// and the page. Beside it, the copy alone with the lock taken, for the time the source
// thread can be kept waiting.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>

#include "config/app_config.h"
#include "live/demo_circuit.h"
#include "live/demo_source.h"
#include "live/live_state.h"
#include "live/loop_state.h"
#include "live/session_tick.h"
#include "screens/analysis/analysis_screen.h"
#include "telemetry/lap_math.h"
#include "ui/testing/headless.h"

namespace korvane {
namespace {

constexpr std::size_t k_laps = 30;
constexpr std::size_t k_lap_samples = 5400;
constexpr std::size_t k_circuit_points = 5000;

// The circuit line again with `count` points spaced evenly along it.
CircuitLine resampled(const CircuitLine& line, std::size_t count) {
    CircuitLine out;
    out.side = line.side;
    if (line.points.size() < 2) return out;
    const float whole = line.length();
    std::size_t j = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const float d = whole * static_cast<float>(i) / static_cast<float>(count - 1);
        while (j + 2 < line.points.size() && line.points[j + 1].distance < d) ++j;
        const CircuitPoint& a = line.points[j];
        const CircuitPoint& b = line.points[j + 1];
        const float t = b.distance > a.distance ? std::clamp((d - a.distance) / (b.distance - a.distance), 0.0f, 1.0f) : 0.0f;
        CircuitPoint p = a;
        p.x = a.x + (b.x - a.x) * t;
        p.y = a.y + (b.y - a.y) * t;
        p.distance = d;
        p.has_widths = 1;
        if (a.has_widths != 1) p.w1 = p.w2 = 6.0f;
        out.points.push_back(p);
    }
    return out;
}

// A demo session whose finished laps are stretched to 5,400 samples each.
LiveState& session() {
    static LiveState live;
    static bool built = false;
    if (built) return live;
    built = true;
    DemoSource demo(build_demo_circuit(), 16);
    LoopState loop = make_loop_state(default_config(), true, nullptr, nullptr);
    // Two laps done and most of a third driven: the longest lap being driven the copy thins.
    while (live.laps.size() < 2 || live.samples.size() < 9000 || current_lap_trace(live.samples).size() < 5000) {
        run_session_tick(loop, live, demo.next());
    }
    const LapData& model = *live.laps[1];
    std::vector<SharedLap> laps;
    for (std::size_t n = 0; n < k_laps; ++n) {
        LapData lap = model;
        lap.lap_number = static_cast<std::uint32_t>(n + 1);
        lap.lap_time_ms = model.lap_time_ms + static_cast<std::int32_t>((n * 7919) % 3000);
        lap.telemetry_trace.clear();
        for (std::size_t i = 0; i < k_lap_samples; ++i) {
            lap.telemetry_trace.push_back(model.telemetry_trace[i * model.telemetry_trace.size() / k_lap_samples]);
        }
        laps.push_back(std::make_shared<const LapData>(std::move(lap)));
    }
    live.laps = std::move(laps);
    live.circuit_line = resampled(live.circuit_line, k_circuit_points);
    if (live.circuit_line.side == 0) live.circuit_line.side = 1;
    ++live.track_generation;
    return live;
}

void BM_AnalysisFrame(benchmark::State& state) {
    LiveState& live = session();
    const std::filesystem::path nowhere = std::filesystem::temp_directory_path() / "korvane-bench-no-laps";
    AnalysisScreen screen(LapFolders{nowhere, nowhere});
    screen.set_tab(static_cast<unsigned>(state.range(0)));
    ui::testing::HeadlessUi ui(ImVec2(1280.0f, 800.0f));
    auto draw = [&] { screen.ui(live); };
    ui.frame(draw);  // fonts, first-seen widget state, the first thinning
    ui.frame(draw);
    for (auto _ : state) {
        ui.frame(draw);
        benchmark::ClobberMemory();
    }
    state.SetLabel(analysis_tab_titles()[static_cast<std::size_t>(state.range(0))]);
    state.counters["laps"] = static_cast<double>(live.laps.size());
}
BENCHMARK(BM_AnalysisFrame)
    ->Arg(static_cast<int>(AnalysisTab::Overview))
    ->Arg(static_cast<int>(AnalysisTab::Traces))
    ->Arg(static_cast<int>(AnalysisTab::Dynamics))
    ->Arg(static_cast<int>(AnalysisTab::Engine))
    ->Arg(static_cast<int>(AnalysisTab::Map))
    ->Arg(static_cast<int>(AnalysisTab::AllChannels))
    ->Arg(static_cast<int>(AnalysisTab::Corners))
    ->Arg(static_cast<int>(AnalysisTab::Consistency))
    ->Unit(benchmark::kMicrosecond);

// The frames that measure: CORNERS finding and comparing the corners of a whole 5,400-sample
// lap against another, and CONSISTENCY timing every corner on the 30 clean laps (both are
// kept between frames while their laps stay the same).
void BM_CornersMeasure(benchmark::State& state) {
    LiveState& live = session();
    for (auto _ : state) {
        CornersMeasure measure;
        const LapTiming timing{live.laps[0]->lap_time_ms, live.laps[1]->lap_time_ms, false};
        benchmark::DoNotOptimize(measure.measure(live.laps[0]->telemetry_trace, live.laps[1]->telemetry_trace, timing,
                                                 live.laps[0]->track_length_m, {}));
    }
}
BENCHMARK(BM_CornersMeasure)->Unit(benchmark::kMicrosecond);

void BM_ConsistencyMeasure(benchmark::State& state) {
    LiveState& live = session();
    for (auto _ : state) {
        ConsistencyMeasure measure;
        benchmark::DoNotOptimize(measure.measure(live.laps));
    }
    state.counters["corners"] = static_cast<double>(ConsistencyMeasure{}.measure(live.laps).corners.size());
}
BENCHMARK(BM_ConsistencyMeasure)->Unit(benchmark::kMicrosecond);

// Held lock: a picked lap (pointers only), or LIVE (the lap being driven thinned too).
void BM_AnalysisCopyUnderLock(benchmark::State& state) {
    // A state of its own per run: the grown case adds samples to its ring.
    LiveState live;
    live.samples = session().samples;
    live.laps = session().laps;
    live.newest = session().newest;
    AnalysisChoice choice;
    choice.pick_settled = true;
    if (state.range(0) == 0) choice.picked_lap = 0;
    GrowingLapThinner driving;
    AnalysisTrack track;
    // 1: the lap being driven grown by a sample since the last frame, as while it is driven;
    // 2: thinned afresh every time, as on the first frame or after a new lap.
    TelemetryPoint newest = live.samples[live.samples.size() - 1];
    for (auto _ : state) {
        if (state.range(0) == 1) {
            newest.time_ms += 16;
            live.samples.push(newest);
        } else if (state.range(0) == 2) {
            driving = GrowingLapThinner{};
        }
        std::lock_guard lock(live.mutex);
        AnalysisFrameCopy copy = copy_analysis_frame(live, choice, driving, track);
        benchmark::DoNotOptimize(copy);
    }
    static constexpr const char* labels[] = {"picked lap", "lap being driven, grown", "lap being driven, afresh"};
    state.SetLabel(labels[state.range(0)]);
}
BENCHMARK(BM_AnalysisCopyUnderLock)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);
// Fewer frames than the ring has room for before it drops the lap's first sample.
BENCHMARK(BM_AnalysisCopyUnderLock)->Arg(1)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvane
