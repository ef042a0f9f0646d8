// One ENGINEER frame per tab, headless at 1280×800, over a demo session with a full ring and
// ten finished laps: ImGui's own frame, the copy and every figure and panel of the tab. The
// copy taken under the lock is measured on its own.

#include <benchmark/benchmark.h>

#include "config/app_config.h"
#include "live/demo_circuit.h"
#include "live/demo_source.h"
#include "live/live_state.h"
#include "live/loop_state.h"
#include "live/session_tick.h"
#include "screens/engineer/engineer_screen.h"
#include "src/screens/dashboard/tests_demo_state.h"
#include "ui/testing/headless.h"

namespace korvane {
namespace {

LiveState& demo_state() {
    static LiveState* live = [] {
        auto* l = new LiveState;
        testing::drive_demo_laps(*l, 10, 9000);
        l->live_advice = testing::demo_findings();
        return l;
    }();
    return *live;
}

void BM_EngineerFrame(benchmark::State& state) {
    LiveState& live = demo_state();
    ui::testing::HeadlessUi ui(ImVec2(1280.0f, 800.0f));
    EngineerScreen screen(default_config());
    screen.set_tab(static_cast<unsigned>(state.range(0)));
    auto draw = [&] { screen.ui(live); };
    ui.frame(draw);  // fonts and first-seen widget state
    for (auto _ : state) {
        ui.frame(draw);
        benchmark::ClobberMemory();
    }
    state.counters["laps"] = static_cast<double>(live.laps.size());
    state.counters["samples"] = static_cast<double>(live.samples.size());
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
