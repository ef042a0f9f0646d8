#include "live/telemetry_source.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "config/config_file.h"
#include "engineer/engineer.h"
#include "live/game_content.h"
#include "live/lan_link.h"
#include "live/session_tick.h"
#include "live/sources.h"
#include "overlay/panel_mapping.h"
#include "platform/environment.h"
#include "platform/thread_name.h"
#include "records/records_store.h"

namespace korvane {
namespace {

// Source threads are never joined. When the process ends, the first exit handler to
// run takes every state's lock for good, so each thread stops at its next lock instead
// of running on while the program's statics are torn down. The handler is registered
// after a thread's first pass, so the statics that pass brought to life outlive it.
struct ExitGate {
    std::mutex mutex;
    std::vector<std::shared_ptr<LiveState>> states;
};

ExitGate& exit_gate() {
    static ExitGate* gate = new ExitGate;  // never destroyed: the handler runs late
    return *gate;
}

void close_exit_gate() {
    ExitGate& gate = exit_gate();
    std::lock_guard lock(gate.mutex);
    for (auto& live : gate.states) live->mutex.lock();
}

void hold_at_exit(std::shared_ptr<LiveState> live) {
    ExitGate& gate = exit_gate();
    std::lock_guard lock(gate.mutex);
    gate.states.push_back(std::move(live));
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit(close_exit_gate); });
}

}  // namespace

LoopState make_loop_state(const AppConfig& config, bool demo, std::unique_ptr<ReadingSource> source,
                          std::unique_ptr<LapSaver> saver) {
    LoopState loop;
    loop.config = config;
    loop.demo = demo;
    loop.source = std::move(source);
    loop.engineer = make_engineer_state(config);
    if (!demo) loop.saver = std::move(saver);
    return loop;
}

void follow_saved_config(LoopState& loop) {
    const std::uint64_t generation = config_generation.load();
    if (generation == loop.config_seen) return;
    loop.config_seen = generation;
    auto saved = load_config();
    if (!saved) return;
    loop.config = *saved;
    loop.engineer.config = std::move(*saved);
}

void plug_records_store(SessionHooks& hooks, RecordsStore store) {
    auto kept = std::make_shared<RecordsStore>(std::move(store));
    hooks.offer_lap_record = [kept](const Reading& reading, bool demo) { offer_lap_record(*kept, reading, demo); };
}

LoopState make_source_loop(const AppConfig& config, const std::string& game_id, bool demo,
                           RepaintRequest repaint) {
    std::unique_ptr<ReadingSource> source;
    SessionHooks hooks;
    const std::shared_ptr<const Clock> clock = std::make_shared<SteadyClock>();
    if (demo) {
        auto circuit = build_demo_circuit();
        source = std::make_unique<DemoReadingSource>(
            DemoSource(circuit, static_cast<std::uint32_t>(std::min<std::uint64_t>(config.update_rate, 1000))));
        hooks.load_track = [circuit](const Reading&) { return demo_track_files(*circuit); };
        hooks.load_car = [circuit](const Reading&) { return demo_car_files(*circuit); };
    } else {
        const GameInfo& game = game_or_assetto_corsa(game_id);
        source = std::make_unique<GameReadingSource>(game.make_reader(), *clock);
        hooks.load_track = load_game_track;
        hooks.load_car = load_game_car;
    }
    LoopState loop = make_loop_state(config, demo, std::move(source),
                                     demo ? nullptr : std::make_unique<LapSaver>());
    hooks.run_engineer = [clock](EngineerState& state, const Car& car, const Session& session) {
        return run_engineer(state, car, session, *clock);
    };
    auto panel = std::make_shared<PanelWriter>();
    hooks.write_panel_frame = [panel](const PanelFrame& frame) { return panel->write(frame); };
    hooks.request_repaint = std::move(repaint);
    plug_records_store(hooks, open_records_store());
    loop.hooks = std::move(hooks);
    loop.own_clock = clock;
    loop.clock = clock.get();
    const auto discovery = lan::discovery_options_from(platform::process_environment()("KORVANE_DISCOVERY"));
    attach_lan(loop, open_lan_link(resolve_lan_mode(config), *clock, discovery,
                                   discovery.loopback_only ? std::vector<std::string>{} : lan::find_local_addresses()));
    return loop;
}

namespace {

void guarded_pass(LoopState& loop, LiveState& live) {
    try {
        run_pass(loop, live);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "The telemetry pass failed: %s\n", e.what());
    }
}

std::chrono::milliseconds pause_of(const LoopState& loop) {
    return std::chrono::milliseconds(std::clamp<std::uint64_t>(loop.config.update_rate, 1, 1000));
}

}  // namespace

std::chrono::steady_clock::time_point next_pass_at(std::chrono::steady_clock::time_point due,
                                                   std::chrono::steady_clock::duration period,
                                                   std::chrono::steady_clock::time_point now) {
    const auto next = due + period;
    return next + period < now ? now : next;
}

void run_telemetry_loop(LoopState& loop, LiveState& live, std::stop_token stop) {
    auto due = std::chrono::steady_clock::now();
    while (!stop.stop_requested()) {
        guarded_pass(loop, live);
        due = next_pass_at(due, pause_of(loop), std::chrono::steady_clock::now());
        std::this_thread::sleep_until(due);
    }
}

std::shared_ptr<LiveState> start_telemetry_source(RepaintRequest repaint, std::string game_id, bool demo) {
    AppConfig config = load_config().value_or(default_config());
    auto live = std::make_shared<LiveState>();
    live->lan = resolve_lan_mode(config);
    live->demo = demo;
    live->saving = !demo;
    try {
        std::thread thread([live, config = std::move(config), game_id = std::move(game_id), demo,
                            repaint = std::move(repaint)]() mutable {
            platform::set_current_thread_name(demo ? "demo" : "telemetry");
            try {
                LoopState loop = make_source_loop(config, game_id, demo, std::move(repaint));
                guarded_pass(loop, *live);
                hold_at_exit(live);
                std::this_thread::sleep_for(pause_of(loop));
                run_telemetry_loop(loop, *live);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "The telemetry thread stopped: %s\n", e.what());
            }
        });
        thread.detach();
    } catch (const std::exception&) {
        std::fputs("the telemetry thread must start\n", stderr);
        std::abort();
    }
    return live;
}

}  // namespace korvane
