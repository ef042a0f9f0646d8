// The LAN's share of the source thread: a reading sent (beside writing its JSON), a reading
// inside the rate's interval, the LAN's part of a pass with nothing to do, an idle discovery
// pass, and one session datagram taken in by the listener (beside reading its JSON).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include "base/clock.h"
#include "lan/discovery.h"
#include "lan/messages.h"
#include "lan/session_listener.h"
#include "lan/session_sender.h"
#include "live/demo_source.h"
#include "live/lan_link.h"
#include "telemetry/reading_json.h"

namespace korvane {
namespace {

Reading demo_reading() {
    DemoSource demo(build_demo_circuit(), 16);
    Reading r;
    for (int i = 0; i < 2000; ++i) r = demo.next();
    return r;
}

// A socket nobody reads: the system drops what does not fit, as a busy watcher's would.
platform::SocketAddress sink(platform::UdpSocket& socket) {
    socket = std::move(*platform::UdpSocket::open_v4());
    (void)socket.bind({127, 0, 0, 1}, 0);
    return *socket.local_address();
}

void BM_ReadingJsonWrite(benchmark::State& state) {
    const Reading r = demo_reading();
    std::string out;
    for (auto _ : state) {
        out.clear();
        append_reading_json(out, r);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ReadingJsonWrite);

void BM_SendingTick(benchmark::State& state) {
    const Reading r = demo_reading();
    platform::UdpSocket receiver;
    lan::SessionSender s = *lan::make_session_sender("Ana", sink(receiver), 30.0f);
    FakeClock clock;
    for (auto _ : state) {
        lan::send_session_frame(s, r, clock.now());
        clock.advance(std::chrono::seconds(1));
    }
    state.counters["sent"] = static_cast<double>(s.datagrams_sent);
}
BENCHMARK(BM_SendingTick);

void BM_TickWithNothingToSend(benchmark::State& state) {
    const Reading r = demo_reading();
    platform::UdpSocket receiver;
    lan::SessionSender s = *lan::make_session_sender("Ana", sink(receiver), 30.0f);
    FakeClock clock;
    lan::send_session_frame(s, r, clock.now());
    for (auto _ : state) {
        lan::send_session_frame(s, r, clock.now());  // still inside the interval
        benchmark::DoNotOptimize(s.sequence);
    }
}
BENCHMARK(BM_TickWithNothingToSend);

lan::DiscoveryOptions bench_discovery() {
    lan::DiscoveryOptions o;
    o.port = static_cast<std::uint16_t>(47000 + ::getpid() % 4000);
    o.loopback_only = true;
    return o;
}

void BM_IdleDiscoveryPass(benchmark::State& state) {
    lan::Discovery d = *lan::open_discovery(bench_discovery(), {});
    LanSettings settings;
    const lan::Announcement a = lan::build_announcement(d.own_id, settings, nullptr);
    const Clock::time_point t{};
    lan::run_discovery(d, &a, t);
    for (auto _ : state) lan::run_discovery(d, &a, t);  // no round due, nothing waiting
}
BENCHMARK(BM_IdleDiscoveryPass);

void BM_LanPassWithNothingToDo(benchmark::State& state) {
    SteadyClock clock;
    LiveState live;
    live.lan.announce = false;
    auto link = open_lan_link(live.lan, clock, bench_discovery(), {});
    for (auto _ : state) {
        lan_pass(*link, live);
        benchmark::DoNotOptimize(take_watched(*link));
        publish_lan(*link, live);
    }
}
BENCHMARK(BM_LanPassWithNothingToDo);

std::string envelope_of(const Reading& r) {
    std::string bytes;
    lan::append_envelope_json(bytes, "Ana", 7, r);
    return bytes;
}

void BM_ReadingJsonRead(benchmark::State& state) {
    const std::string json = reading_to_json(demo_reading());
    for (auto _ : state) benchmark::DoNotOptimize(reading_from_json(json));
}
BENCHMARK(BM_ReadingJsonRead);

void BM_ListenerDatagram(benchmark::State& state) {
    const std::string bytes = envelope_of(demo_reading());
    auto listener = *lan::SessionListener::open("127.0.0.1:0", 3.0f);
    const auto from = platform::SocketAddress::v4({127, 0, 0, 1}, 50000);
    FakeClock clock;
    std::uint64_t n = 0;
    for (auto _ : state) {
        listener.accept_datagram(bytes, false, from, clock.now());
        benchmark::DoNotOptimize(listener.take(clock.now()));
        ++n;
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ListenerDatagram);

}  // namespace
}  // namespace korvane
