// The source thread on the demo, with the window's wake-up stubbed, beside a bare loop that
// only keeps the same beat: CPU time of each thread per pass, over 60 s of readings (set
// KORVANE_BENCH_SECONDS for a shorter run). Both run side by side in the one measurement. The
// source thread's first pass, which loads the car and the track, is counted apart.

#include <benchmark/benchmark.h>

#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

#include "config/app_config.h"
#include "live/live_state.h"
#include "live/session_tick.h"
#include "live/telemetry_source.h"

namespace korvane {
namespace {

double thread_cpu_seconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::chrono::duration<double> run_length() {
    const char* set = std::getenv("KORVANE_BENCH_SECONDS");
    const double seconds = set ? std::atof(set) : 60.0;
    return std::chrono::duration<double>(seconds > 0 ? seconds : 60.0);
}

struct ThreadCost {
    double cpu_seconds = 0;
    std::uint64_t passes = 0;
    double per_pass_us() const { return passes ? cpu_seconds / static_cast<double>(passes) * 1e6 : 0.0; }
};

// KORVANE_BENCH_PASS_CPU=1 also times each pass that takes a reading on its own, from the LAN's
// part at its start to the wake-up at its end, without the sleep: steadier from run to run
// when two builds are compared. The two clock reads it adds per pass count in the totals.
bool time_each_pass() {
    const char* set = std::getenv("KORVANE_BENCH_PASS_CPU");
    return set && std::string_view(set) == "1";
}

void time_passes(LoopState& loop, ThreadCost& cost) {
    auto started = std::make_shared<double>(0.0);
    loop.hooks.lan_pass = [started, lan = std::move(loop.hooks.lan_pass)](LiveState& live) {
        *started = thread_cpu_seconds();
        if (lan) lan(live);
    };
    loop.hooks.request_repaint = [started, &cost, wake = std::move(loop.hooks.request_repaint)] {
        if (wake) wake();
        cost.cpu_seconds += thread_cpu_seconds() - *started;
        ++cost.passes;
    };
}

void BM_SourceThread(benchmark::State& state) {
    // The in-game panel's frame goes to a folder of the benchmark's own.
    const auto shm = std::filesystem::temp_directory_path() / ("korvane-bench-shm-" + std::to_string(::getpid()));
    std::filesystem::create_directories(shm);
    ::setenv("KORVANE_SHM_DIR", shm.c_str(), 1);
    const AppConfig config = default_config();
    const auto period = std::chrono::milliseconds(config.update_rate);

    ThreadCost source, bare, passes_only;
    double first_pass_ms = 0;
    std::atomic<std::uint64_t> wakes{0};
    for (auto _ : state) {
        LiveState live;
        LoopState loop = make_source_loop(config, "assetto_corsa", true, [&wakes] { ++wakes; });
        if (time_each_pass()) time_passes(loop, passes_only);
        std::jthread source_thread([&](std::stop_token stop) {
            // The first pass loads the car and the track, once, as the real thread's first
            // pass does before its loop; it is reported on its own.
            const double start = thread_cpu_seconds();
            run_pass(loop, live);
            const double before = thread_cpu_seconds();
            first_pass_ms = (before - start) * 1e3;
            std::this_thread::sleep_for(period);
            run_telemetry_loop(loop, live, stop);
            source.cpu_seconds = thread_cpu_seconds() - before;
            source.passes = loop.readings - 1;
        });
        std::jthread bare_thread([&](std::stop_token stop) {
            const double before = thread_cpu_seconds();
            auto due = std::chrono::steady_clock::now();
            while (!stop.stop_requested()) {
                due = next_pass_at(due, period, std::chrono::steady_clock::now());
                std::this_thread::sleep_until(due);
                ++bare.passes;
            }
            bare.cpu_seconds = thread_cpu_seconds() - before;
        });
        std::this_thread::sleep_for(run_length());
        source_thread.request_stop();
        bare_thread.request_stop();
    }
    std::filesystem::remove_all(shm);
    state.counters["source_us_per_pass"] = source.per_pass_us();
    state.counters["bare_us_per_pass"] = bare.per_pass_us();
    state.counters["ratio"] = bare.per_pass_us() > 0 ? source.per_pass_us() / bare.per_pass_us() : 0.0;
    state.counters["passes"] = static_cast<double>(source.passes);
    state.counters["first_pass_ms"] = first_pass_ms;
    if (passes_only.passes) state.counters["pass_only_us"] = passes_only.per_pass_us();
    state.counters["wakes"] = static_cast<double>(wakes.load());
}
BENCHMARK(BM_SourceThread)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace korvane
