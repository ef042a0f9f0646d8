// A user screen over a demo session with a full ring and ten finished laps: one headless
// frame of the starter document's screen (1280×800), and one preparation of the starter
// document plus a track-map canvas.

#include <benchmark/benchmark.h>

#include <string>

#include "config/app_config.h"
#include "kvl/document_files.h"
#include "kvl/slots.h"
#include "live/demo_circuit.h"
#include "live/demo_source.h"
#include "live/live_state.h"
#include "live/loop_state.h"
#include "live/session_tick.h"
#include "screens/kvl/draw.h"
#include "screens/kvl/prepare.h"
#include "ui/testing/headless.h"

namespace korvane {
namespace {

void fill(LiveState& live) {
    DemoSource demo(build_demo_circuit(), 16);
    LoopState loop = make_loop_state(default_config(), true, nullptr, nullptr);
    while (live.laps.size() < 10 || live.samples.size() < 9000) run_session_tick(loop, live, demo.next());
    // Well into the next lap, so the lines and the map have a lap to run over.
    for (int i = 0; i < 100000 && live.current_lap_samples < 1500; ++i) run_session_tick(loop, live, demo.next());
}

kvl::UserScreenTab tab_of(std::string_view text) {
    kvl::UserScreenTab tab;
    tab.document = kvl::compile_document(text);
    tab.name = tab.document.statements.screens.empty() ? "" : tab.document.statements.screens[0].name;
    return tab;
}

void BM_StarterScreenFrame(benchmark::State& state) {
    LiveState live;
    fill(live);
    kvl::UserScreenTab tab = tab_of(kvl::starter_document());
    ui::testing::HeadlessUi ui(ImVec2(1280.0f, 800.0f));
    auto draw = [&] {
        const auto sample = kvl::prepare_screen(tab, live);
        kvl::draw_screen(tab, 0, sample ? &*sample : nullptr, kvl::app_slot_store());
    };
    ui.frame(draw);  // fonts, first preparation
    for (auto _ : state) {
        ui.frame(draw);
        benchmark::ClobberMemory();
    }
    state.counters["samples"] = static_cast<double>(live.samples.size());
}
BENCHMARK(BM_StarterScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_PrepareStarterAndMap(benchmark::State& state) {
    LiveState live;
    fill(live);
    const std::string text = std::string(kvl::starter_document()) + "\npaint MAP 240\npath x, y\nhere x, y\n";
    kvl::UserScreenTab tab = tab_of(text);
    FakeClock clock;
    for (auto _ : state) {
        tab.prepared = false;
        tab.prepared_at.reset();
        benchmark::DoNotOptimize(kvl::prepare_screen(tab, live, clock));
    }
    state.counters["lap_samples"] = static_cast<double>(live.current_lap_samples);
    state.counters["laps"] = static_cast<double>(live.laps.size());
}
BENCHMARK(BM_PrepareStarterAndMap)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvane
