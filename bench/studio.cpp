// One headless 1280×800 frame of the whole STUDIO page on the starter document over a demo
// session with ten finished laps: the banner, the document with its editor, what it draws,
// and the section column with LINES YOU CAN PUT IN open. The data folder is an empty one of
// its own, so the files the page looks at are absent.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "bench/support/screen_bench.h"
#include "screens/kvl/studio.h"

namespace korvane {
namespace {

void BM_StudioFrame(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "korvane-studio-bench";
    std::filesystem::create_directories(folder);
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    LiveState& live = bench::ten_lap_demo_state();
    kvl::StudioScreen studio;
    bench::time_frames(state, live, [&] { studio.ui(live); });
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StudioFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace korvane

