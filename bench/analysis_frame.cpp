// One ANALYSIS frame, headless at 1280×800, per built page, over a session of 30 finished
// laps of 5,400 samples and a full ring: the copy under the lock, the rows, the status line
// and the page. Beside it, the copy alone with the lock taken, for the time the source
// thread can be kept waiting.

#include <benchmark/benchmark.h>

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
    ->Unit(benchmark::kMicrosecond);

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
