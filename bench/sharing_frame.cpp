// One frame of the sharing window over the screens' area, headless at 1280×800, on its busiest
// tab (peers, local addresses and a running watch line), and one ON AIR frame.

#include <benchmark/benchmark.h>

#include "config/config_json.h"
#include "live/live_state.h"
#include "screens/sharing/sharing_window.h"
#include "ui/testing/headless.h"

namespace korvane {
namespace {

void fill(LiveState& live) {
    live.lan.mode = LanMode::Both;
    live.lan.broadcast_to = "192.168.1.20:9001";
    live.lan.receive_from = "0.0.0.0:9001";
    live.sender_status = SenderSending{"192.168.1.20:9001"};
    live.watch.from = "Bo";
    live.watch.frames_received = 5120;
    for (int i = 0; i < 6; ++i) {
        Peer p;
        p.id = std::to_string(i);
        p.name = "peer " + p.id;
        p.car = "ks_porsche_911_gt3_r";
        p.track = "monza";
        p.address = "192.168.1." + std::to_string(20 + i) + ":9001";
        live.peers.push_back(p);
    }
}

void BM_SharingWindowFrame(benchmark::State& state) {
    LiveState live;
    fill(live);
    SharingWindowState s;
    open_sharing_window(s, {"192.168.1.4", "10.0.0.7"}, "Ana");
    const ConfigAccess no_file{[] { return std::expected<AppConfig, std::string>(default_config()); },
                               [](const AppConfig&) { return std::expected<void, std::string>(); }};
    ui::testing::HeadlessUi ui(ImVec2(1280.0f, 800.0f));
    auto draw = [&] { sharing_window(s, live, no_file); };
    ui.frame(draw);
    ui.frame(draw);
    for (auto _ : state) {
        ui.frame(draw);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SharingWindowFrame)->Unit(benchmark::kMicrosecond);

void BM_OnAirFrame(benchmark::State& state) {
    LiveState live;
    live.lan.mode = LanMode::OnAir;
    live.sender_status = SenderSending{"192.168.1.20:9001"};
    live.newest = Reading{};
    ui::testing::HeadlessUi ui(ImVec2(1280.0f, 800.0f));
    auto draw = [&] { onair_layout(live); };
    ui.frame(draw);
    for (auto _ : state) {
        ui.frame(draw);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_OnAirFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvane
