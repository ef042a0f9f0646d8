// The session work of one reading: on a full ring in the middle of a lap, and on the
// reading that ends a lap and writes its file.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <vector>

#include "engineer/engineer.h"
#include "live/demo_source.h"
#include "live/session_tick.h"
#include "live/telemetry_source.h"

namespace korvane {
namespace {

LoopState demo_loop(bool demo, std::unique_ptr<LapSaver> saver) {
    LoopState loop = make_loop_state(default_config(), demo, nullptr, std::move(saver));
    loop.hooks.run_engineer = [](EngineerState& s, const Car& car, const Session& session) {
        return run_engineer(s, car, session, steady_clock());
    };
    return loop;
}

void BM_TickOnAFullRing(benchmark::State& state) {
    DemoSource demo(build_demo_circuit(), 16);
    std::vector<Reading> readings;
    for (int i = 0; i < 12000; ++i) readings.push_back(demo.next());
    // Keep the readings of one lap only, so the benchmark never crosses the line.
    const std::int32_t lap = readings[9500].session.completed_laps;
    std::erase_if(readings, [lap](const Reading& r) { return r.session.completed_laps != lap; });
    LiveState live;
    LoopState loop = demo_loop(true, nullptr);
    for (int i = 0; i < 9000; ++i) run_session_tick(loop, live, readings[i % readings.size()]);
    std::size_t i = 0;
    for (auto _ : state) {
        run_session_tick(loop, live, readings[i++ % readings.size()]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TickOnAFullRing);

void BM_TickThatEndsALapAndWritesIt(benchmark::State& state) {
    const auto root = std::filesystem::temp_directory_path() / ("korvane-bench-" + std::to_string(std::random_device{}()));
    DemoSource demo(build_demo_circuit(), 16);
    std::vector<Reading> lap;
    Reading crossing;
    for (;;) {
        Reading r = demo.next();
        if (r.session.completed_laps == 1) lap.push_back(r);
        if (r.session.completed_laps == 2) {
            crossing = r;
            break;
        }
    }
    LiveState live;
    LoopState loop = demo_loop(false, std::make_unique<LapSaver>(root));
    std::int32_t laps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (Reading r : lap) {
            r.session.completed_laps = laps;
            run_session_tick(loop, live, r);
        }
        Reading end = crossing;
        end.session.completed_laps = ++laps;
        state.ResumeTiming();
        run_session_tick(loop, live, end);
        state.PauseTiming();
        loop.saver->wait_idle();  // the file is written before the next lap starts
        state.ResumeTiming();
    }
    loop.saver.reset();
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_TickThatEndsALapAndWritesIt)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvane
