// Headless at 1280×800: one frame of the MODULES screen with the call-out module's detail
// (its settings read from callout.json every frame) and one frame of the LOOK tab, each over
// an empty scratch data folder.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "live/live_state.h"
#include "look/look_settings.h"
#include "screens/look/look_screen.h"
#include "screens/modules/modules_screen.h"
#include "support/screen_bench.h"
#include "ui/testing/headless.h"

namespace korvane {
namespace {

template <class Draw>
void time_frames(benchmark::State& state, Draw draw) {
    ui::testing::HeadlessUi ui(ImVec2(1280.0f, 800.0f));
    ui.frame(draw);
    for (auto _ : state) {
        ui.frame(draw);
        benchmark::ClobberMemory();
    }
}

void BM_ModulesCalloutFrame(benchmark::State& state) {
    bench::scratch_data_folder();
    LiveState live;
    ModulesScreen screen({{"callout"}, {"callout"}}, "callout");
    time_frames(state, [&] { screen.ui(live); });
}
BENCHMARK(BM_ModulesCalloutFrame)->Unit(benchmark::kMicrosecond);

// A catalogue of 1,500 modules each needing the next, the last ten installed, the detail on
// the last one (which every other needs): what the detail asks of the requirements each frame.
void BM_ModulesChainedCatalogueFrame(benchmark::State& state) {
    bench::scratch_data_folder();
    LiveState live;
    std::vector<Module> list(1500);
    Installed installed;
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i].id = "m" + std::to_string(i);
        list[i].name = "Module " + std::to_string(i);
        if (i + 1 < list.size()) list[i].requires_ids = {"m" + std::to_string(i + 1)};
        if (i >= list.size() - 10) installed.downloaded.push_back(list[i].id);
    }
    ModulesScreen screen(installed, "m1499", std::span<const Module>(list));
    time_frames(state, [&] { screen.ui(live); });
}
BENCHMARK(BM_ModulesChainedCatalogueFrame)->Unit(benchmark::kMicrosecond);

void BM_LookFrame(benchmark::State& state) {
    bench::scratch_data_folder();
    LiveState live;
    LookScreen screen(Chosen{});
    time_frames(state, [&] { screen.ui(live); });
}
BENCHMARK(BM_LookFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvane
