// One STRATEGY and one FFB frame, headless at 1280×800, over a demo session with a full ring
// and ten finished laps; and, apart, what each frame does while it holds the `LiveState` lock.

#include <benchmark/benchmark.h>

#include <mutex>

#include "bench/support/screen_bench.h"
#include "live/live_state.h"
#include "screens/ffb/ffb_screen.h"
#include "screens/strategy/strategy_screen.h"

namespace korvane {
namespace {

LiveState& demo_state() { return bench::ten_lap_demo_state(); }

template <class ScreenType>
void BM_Frame(benchmark::State& state) {
    LiveState& live = demo_state();
    ScreenType screen;
    bench::time_frames(state, live, [&] { screen.ui(live); });
}
BENCHMARK(BM_Frame<StrategyScreen>)->Name("BM_StrategyFrame")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame<FfbScreen>)->Name("BM_FfbFrame")->Unit(benchmark::kMicrosecond);

// The lock taken, the frame's copy made, the lock released.
template <class Copy>
void lock_held(benchmark::State& state, Copy copy) {
    LiveState& live = demo_state();
    for (auto _ : state) {
        std::unique_lock lock(live.mutex);
        auto frame = copy(live);
        lock.unlock();
        benchmark::DoNotOptimize(frame);
    }
}
void BM_StrategyLockHeld(benchmark::State& state) {
    lock_held(state, [](const LiveState& live) { return StrategyFrame{*live.newest, live.laps}; });
}
void BM_FfbLockHeld(benchmark::State& state) { lock_held(state, copy_ffb_frame); }
BENCHMARK(BM_StrategyLockHeld)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FfbLockHeld)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvane
