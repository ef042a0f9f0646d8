// One DASHBOARD frame, headless at 1280×800, over a demo session with a full ring and ten
// finished laps: taking the frame's copy under the lock, every panel, and ImGui's own frame.

#include <benchmark/benchmark.h>

#include "config/app_config.h"
#include "live/demo_circuit.h"
#include "live/demo_source.h"
#include "live/live_state.h"
#include "live/loop_state.h"
#include "live/session_tick.h"
#include "screens/dashboard/dashboard_screen.h"
#include "ui/testing/headless.h"

namespace korvane {
namespace {

Advice finding(Severity severity, float score, std::string headline) {
    Advice a;
    a.category = "TYRES";
    a.headline = std::move(headline);
    a.action = "Deflate 1.4 psi";
    a.severity = severity;
    a.score = score;
    a.detail = AdviceDetail{"the hot pressure sits above its window", "FL 28.9 psi (target 27.5)",
                            "the front pressures after two laps", {28.9f, 29.0f}, 60};
    return a;
}

void BM_DashboardFrame(benchmark::State& state) {
    LiveState live;
    {
        DemoSource demo(build_demo_circuit(), 16);
        LoopState loop = make_loop_state(default_config(), true, nullptr, nullptr);
        while (live.laps.size() < 10 || live.samples.size() < 9000) run_session_tick(loop, live, demo.next());
    }
    live.live_advice = {finding(Severity::Info, 0.9f, "Brakes warming up"),
                        finding(Severity::Warn, 0.6f, "Front left pressure high: 28.9 psi"),
                        finding(Severity::Warn, 0.4f, "All four COLD: 59°C (tread)")};
    ui::testing::HeadlessUi ui(ImVec2(1280.0f, 800.0f));
    DashboardScreen screen(default_config().alerts);
    auto draw = [&] { screen.ui(live); };
    ui.frame(draw);  // fonts and first-seen widget state
    for (auto _ : state) {
        ui.frame(draw);
        benchmark::ClobberMemory();
    }
    state.counters["laps"] = static_cast<double>(live.laps.size());
    state.counters["samples"] = static_cast<double>(live.samples.size());
}
BENCHMARK(BM_DashboardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvane
