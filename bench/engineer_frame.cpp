// One ENGINEER frame per tab, headless at 1280×800, over a demo session with a full ring and
// ten finished laps: ImGui's own frame, the copy and every figure and panel of the tab. The
// copy taken under the lock is measured on its own.

#include <benchmark/benchmark.h>

#include "bench/support/screen_bench.h"
#include "config/app_config.h"
#include "live/live_state.h"
#include "screens/engineer/engineer_screen.h"

namespace korvane {
namespace {

LiveState& demo_state() { return bench::ten_lap_demo_state(); }

void BM_EngineerFrame(benchmark::State& state) {
    LiveState& live = demo_state();
    EngineerScreen screen(default_config());
    screen.set_tab(static_cast<unsigned>(state.range(0)));
    bench::time_frames(state, live, [&] { screen.ui(live); });
}
BENCHMARK(BM_EngineerFrame)->Arg(0)->Arg(1)->Arg(2)->ArgName("tab")->Unit(benchmark::kMicrosecond);

// What the lock is held for: the copy of the chosen tab's part of the state.
void BM_EngineerCopyUnderTheLock(benchmark::State& state) {
    LiveState& live = demo_state();
    const auto tab = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        std::lock_guard lock(live.mutex);
        benchmark::DoNotOptimize(copy_engineer_frame(live, tab));
    }
}
BENCHMARK(BM_EngineerCopyUnderTheLock)->Arg(0)->Arg(1)->Arg(2)->ArgName("tab")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvane
