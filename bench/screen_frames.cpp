// One frame of every built screen and sub-tab, headless at 1280×800, over a demo session with
// a full ring and ten finished laps: the frame's copy under the lock, every panel, and ImGui's
// own frame. The DASHBOARD draws THE CAR's body as the program does; the launcher is the whole
// frame before START (title bar, heading, panels).

#include <benchmark/benchmark.h>

#include <functional>

#include "app/app.h"
#include "config/app_config.h"
#include "live/demo_circuit.h"
#include "live/demo_source.h"
#include "live/live_state.h"
#include "live/loop_state.h"
#include "live/session_tick.h"
#include "live/sources.h"
#include "screens/car/car_panel.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/telemetry/telemetry_screen.h"
#include "src/app/app_fixture.h"
#include "src/screens/dashboard/tests_demo_state.h"
#include "ui/testing/headless.h"

namespace korvane {
namespace {

// A demo session as the source thread leaves it after ten and a half laps, with advice to show.
std::shared_ptr<LiveState> demo_session() {
    auto live = std::make_shared<LiveState>();
    auto circuit = build_demo_circuit();
    DemoSource demo(circuit, 16);
    LoopState loop = make_loop_state(default_config(), true, nullptr, nullptr);
    loop.hooks.load_track = [circuit](const Reading&) { return demo_track_files(*circuit); };
    loop.hooks.load_car = [circuit](const Reading&) { return demo_car_files(*circuit); };
    while (live->laps.size() < 10 || live->samples.size() < 9000) run_session_tick(loop, *live, demo.next());
    // Half way round the eleventh lap, so the lap being driven has a trace to plot.
    for (int i = 0; i < 3000; ++i) run_session_tick(loop, *live, demo.next());
    live->live_advice = testing::demo_findings();
    live->live_advice.push_back(
        testing::demo_finding(Severity::Warn, 0.4f, "All four COLD: 59°C (tread)", "Warm tyres"));
    return live;
}

LiveState& session() {
    static const std::shared_ptr<LiveState> live = demo_session();
    return *live;
}

void run_frames(benchmark::State& state, const std::function<void()>& draw) {
    ui::testing::HeadlessUi ui(ImVec2(1280.0f, 800.0f));
    ui.frame(draw);  // fonts and first-seen widget state
    for (auto _ : state) {
        ui.frame(draw);
        benchmark::ClobberMemory();
    }
    state.counters["laps"] = static_cast<double>(session().laps.size());
    state.counters["lap_samples"] = static_cast<double>(session().current_lap_samples);
    state.counters["samples"] = static_cast<double>(session().samples.size());
}

void BM_DashboardFrame(benchmark::State& state) {
    DashboardScreen screen(default_config().alerts, car::car_panel_body);
    run_frames(state, [&] { screen.ui(session()); });
}
BENCHMARK(BM_DashboardFrame)->Unit(benchmark::kMicrosecond);

void BM_TelemetryFrame(benchmark::State& state) {
    TelemetryScreen screen(default_config().alerts);
    screen.set_tab(static_cast<unsigned>(state.range(0)));
    run_frames(state, [&] { screen.ui(session()); });
    state.SetLabel(state.range(0) == 0 ? "NOW" : "OVER THE LAP");
}
BENCHMARK(BM_TelemetryFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_LauncherFrame(benchmark::State& state) {
    std::unique_ptr<App> app = testing::app_past_the_splash({});
    app->demo = true;
    app->live = std::shared_ptr<LiveState>(&session(), [](LiveState*) {});
    testing::NoCommands commands;
    run_frames(state, [&] { app_update(*app, {0.0f, 0.0f, 1280.0f, 800.0f}, commands); });
}
BENCHMARK(BM_LauncherFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvane
