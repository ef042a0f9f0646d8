#pragma once

// What the screens' frame benchmarks share: a demo session with a full ring and ten finished
// laps (and the screen tests' findings), and one headless 1280×800 frame timed per iteration.

#include <benchmark/benchmark.h>

#include <imgui.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "live/live_state.h"
#include "src/screens/dashboard/tests_demo_state.h"
#include "ui/testing/headless.h"

namespace korvane::bench {

// The benchmark's own per-user folder, so what a screen reads and writes stays out of the
// user's: made once per process.
inline void scratch_data_folder() {
    static const std::filesystem::path folder = [] {
        std::string name = (std::filesystem::temp_directory_path() / "korvane_bench_XXXXXX").string();
        const char* made = mkdtemp(name.data());
        return std::filesystem::path(made != nullptr ? made : name);
    }();
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
}

inline LiveState& ten_lap_demo_state() {
    static LiveState* live = [] {
        auto* l = new LiveState;
        testing::drive_demo_laps(*l, 10, 9000);
        l->live_advice = testing::demo_findings();
        return l;
    }();
    return *live;
}

// Times `draw` as one whole headless frame, after a first frame that bakes the fonts and
// meets every widget once.
template <class Draw>
void time_frames(benchmark::State& state, const LiveState& live, Draw draw) {
    ui::testing::HeadlessUi ui(ImVec2(1280.0f, 800.0f));
    ui.frame(draw);
    for (auto _ : state) {
        ui.frame(draw);
        benchmark::ClobberMemory();
    }
    state.counters["laps"] = static_cast<double>(live.laps.size());
    state.counters["samples"] = static_cast<double>(live.samples.size());
}

}  // namespace korvane::bench
