// One headless frame drawing a lap channel plot 1,200 px wide with four lines of 9,000
// samples each (a full ring), with and without the pointer over it (the readout).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "telemetry/catalogue.h"
#include "telemetry/sample.h"
#include "ui/testing/headless.h"
#include "widgets/plot.h"
#include "widgets/plot_lap.h"

namespace korvane {
namespace {

std::vector<Sample> ring_lap() {
    std::vector<Sample> lap(9000);
    for (std::size_t i = 0; i < lap.size(); ++i) {
        double t = static_cast<double>(i) / static_cast<double>(lap.size() - 1);
        Sample& s = lap[i];
        s.distance = static_cast<float>(t);
        s.time_ms = static_cast<std::int32_t>(t * 98000.0);
        s.speed = static_cast<float>(180.0 + 90.0 * std::sin(t * 40.0) + 10.0 * std::sin(t * 900.0));
        s.gas = static_cast<float>(0.5 + 0.5 * std::sin(t * 40.0 + 0.3));
        s.brake = static_cast<float>(0.5 - 0.5 * std::sin(t * 40.0 + 0.3));
        s.lat_g = static_cast<float>(2.0 * std::sin(t * 33.0));
    }
    return lap;
}

float speed_of(const Sample& s) { return s.speed; }
float gas_of(const Sample& s) { return s.gas * 100.0f; }
float brake_of(const Sample& s) { return s.brake * 100.0f; }
float lat_of(const Sample& s) { return s.lat_g * 50.0f + 100.0f; }

void run(benchmark::State& state, bool pointer_over) {
    ui::testing::HeadlessUi ui(ImVec2(1280.0f, 800.0f));
    const std::vector<Sample> lap = ring_lap();
    const std::vector<ChannelSeries> lines{{"km/h", " km/h", &speed_of, 0x00B4FFFF, Better::HigherIsBetter},
                                           {"throttle", " %", &gas_of, 0x3FD07FFF, Better::HigherIsBetter},
                                           {"brake", " %", &brake_of, 0xFF3232FF, Better::Neutral},
                                           {"lateral", " g", &lat_of, 0xFFA500FF, Better::Neutral}};
    auto draw = [&] {
        ImGui::SetNextItemWidth(1200.0f);
        ImGui::PushItemWidth(1200.0f);
        ImGui::BeginChild("plot", ImVec2(1216.0f, 260.0f));
        benchmark::DoNotOptimize(widgets::lap_channel_plot("bench", 240.0f, 0.0, 320.0, lines, lap, {}, 0.5f));
        ImGui::EndChild();
        ImGui::PopItemWidth();
    };
    ui.frame(draw);
    if (pointer_over) ui.mouse(ImVec2(600.0f, 120.0f));
    for (auto _ : state) ui.frame(draw);
}

// The line-plot widget alone, four lines drawn one after the other or in one pass.
void core(benchmark::State& state, bool one_pass) {
    ui::testing::HeadlessUi ui(ImVec2(1280.0f, 800.0f));
    const std::vector<Sample> lap = ring_lap();
    using Reader = float (*)(const Sample&);
    const Reader readers[] = {&speed_of, &gas_of, &brake_of, &lat_of};
    const widgets::Plot::LineStyle styles[] = {{"a", ui::rgb(0, 180, 255), 2.0f}, {"b", ui::rgb(63, 208, 127), 2.0f},
                                               {"c", ui::rgb(255, 50, 50), 2.0f}, {"d", ui::rgb(255, 165, 0), 2.0f}};
    widgets::PlotOptions o;
    o.height = 240.0f;
    o.width = 1200.0f;
    o.include_x = widgets::PlotRange{0.0, 1.0};
    o.include_y = widgets::PlotRange{0.0, 320.0};
    o.fit_x = o.fit_y = false;
    auto draw = [&] {
        widgets::Plot plot("core", o);
        if (one_pass) {
            plot.lines(styles, lap.size(), [&](std::size_t l, std::size_t i) {
                return widgets::PlotPoint{lap[i].distance, readers[l](lap[i])};
            });
        } else {
            for (std::size_t l = 0; l < 4; ++l) {
                plot.line(styles[l].name, lap.size(),
                          [&](std::size_t i) { return widgets::PlotPoint{lap[i].distance, readers[l](lap[i])}; },
                          styles[l].colour, styles[l].width);
            }
        }
    };
    ui.frame(draw);
    for (auto _ : state) ui.frame(draw);
}

void BM_PlotCoreLinesOneByOne(benchmark::State& state) { core(state, false); }
void BM_PlotCoreLinesInOnePass(benchmark::State& state) { core(state, true); }
BENCHMARK(BM_PlotCoreLinesOneByOne)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlotCoreLinesInOnePass)->Unit(benchmark::kMicrosecond);

void BM_LapPlotFrame(benchmark::State& state) { run(state, false); }
void BM_LapPlotFrameWithReadout(benchmark::State& state) { run(state, true); }

BENCHMARK(BM_LapPlotFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LapPlotFrameWithReadout)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvane
