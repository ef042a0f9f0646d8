// One CIRCUIT frame, headless at 1280×800, on a circuit of 5,000 AI points with widths, a pit
// lane, named stretches and a DRS zone, with a whole lap driven and a best lap to compare
// with: EVERYTHING, coloured against the best. Still (the projection kept), turning (the
// projection made again each frame) and flying the free camera.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "bench/support/screen_bench.h"
#include "screens/circuit/circuit_tab.h"
#include "live/live_state.h"
#include "src/circuit/circuit_fixtures.h"

namespace korvane {
namespace {

constexpr std::size_t k_points = 5000;
constexpr std::size_t k_lap_samples = 5600;
constexpr float k_radius = 700.0f;

Sample lap_sample(const std::vector<AiPoint>& line, std::size_t i, float pace) {
    const float f = static_cast<float>(i) / static_cast<float>(k_lap_samples - 1);
    const AiPoint& at = line[std::min(line.size() - 1, static_cast<std::size_t>(f * static_cast<float>(line.size())))];
    Sample s;
    s.distance = f;
    s.time_ms = static_cast<std::int32_t>(i * 16);
    s.speed = pace * (160.0f + 90.0f * std::sin(f * 14.0f * std::numbers::pi_v<float>));
    s.gas = s.speed > 170.0f ? 1.0f : 0.3f;
    s.brake = s.speed < 100.0f ? 0.8f : 0.0f;
    s.gear = 2 + static_cast<std::int32_t>(s.speed / 60.0f);
    s.x = at.x + 1.5f;
    s.y = at.z;
    return s;
}

LiveState& circuit_session() {
    static LiveState* live = [] {
        auto* l = new LiveState;
        l->track_content.ai_line = circuit::testing::ring_line(k_points, k_radius, 25.0f);
        for (std::size_t i = 0; i < k_points; i += 2) {
            const AiPoint& a = l->track_content.ai_line[i];
            l->circuit_line.points.push_back({a.x, a.z, 1, 0, 1, 6.0f, 5.5f, a.distance});
        }
        for (std::size_t i = 0; i < 40; ++i) {
            const AiPoint& a = l->track_content.ai_line[(k_points - 20 + i) % k_points];
            l->pit_lane.points.push_back({a.x, a.z + 25.0f});
        }
        for (int k = 0; k < 12; ++k) {
            const float start = static_cast<float>(k) / 12.0f;
            l->track_content.sections.push_back({"Turn " + std::to_string(k + 1), start + 0.02f, start + 0.06f});
        }
        l->track_content.drs_zones.push_back({0.9f, 0.95f, 0.08f});
        ++l->track_generation;
        LapData best;
        best.valid = true;
        for (std::size_t i = 0; i < k_lap_samples; ++i) best.telemetry_trace.push_back(lap_sample(l->track_content.ai_line, i, 1.0f));
        best.lap_time_ms = best.telemetry_trace.back().time_ms;
        l->laps.push_back(std::make_shared<const LapData>(std::move(best)));
        for (std::size_t i = 0; i < k_lap_samples; ++i) l->samples.push(lap_sample(l->track_content.ai_line, i, 0.97f));
        l->current_lap_samples = k_lap_samples;
        return l;
    }();
    return *live;
}

circuit::CircuitScreen everything_screen() {
    circuit::CircuitScreen screen(std::nullopt, steady_clock());
    screen.view().how_much = circuit::HowMuch::Everything;
    return screen;
}

void BM_CircuitFrameStill(benchmark::State& state) {
    LiveState& live = circuit_session();
    circuit::CircuitScreen screen = everything_screen();
    bench::time_frames(state, live, [&] { screen.ui(live); });
}
BENCHMARK(BM_CircuitFrameStill)->Unit(benchmark::kMicrosecond);

void BM_CircuitFrameTurning(benchmark::State& state) {
    LiveState& live = circuit_session();
    circuit::CircuitScreen screen = everything_screen();
    bench::time_frames(state, live, [&] {
        screen.view().turn = std::fmod(screen.view().turn + 1.0f, 360.0f);
        screen.ui(live);
    });
}
BENCHMARK(BM_CircuitFrameTurning)->Unit(benchmark::kMicrosecond);

void BM_CircuitFrameFreeCamera(benchmark::State& state) {
    LiveState& live = circuit_session();
    circuit::CircuitScreen screen = everything_screen();
    bench::time_frames(state, live, [&] {
        circuit::CircuitView& view = screen.view();
        if (!view.free && !view.points.empty()) circuit::toggle_free_camera(view);
        if (view.free) view.free->yaw = std::fmod(view.free->yaw + 0.5f, 360.0f);
        screen.ui(live);
    });
}
BENCHMARK(BM_CircuitFrameFreeCamera)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvane
