#include "live/telemetry_source.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <thread>

#include "config/config_file.h"
#include "engineer/engineer.h"
#include "live/game_content.h"
#include "live/session_tick.h"
#include "live/sources.h"
#include "overlay/panel_mapping.h"
#include "platform/thread_name.h"

namespace korvane {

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

LoopState make_source_loop(const AppConfig& config, const std::string& game_id, bool demo,
                           RepaintRequest repaint) {
    std::unique_ptr<ReadingSource> source;
    SessionHooks hooks;
    if (demo) {
        auto circuit = build_demo_circuit();
        source = std::make_unique<DemoReadingSource>(
            DemoSource(circuit, static_cast<std::uint32_t>(std::min<std::uint64_t>(config.update_rate, 1000))));
        hooks.load_track = [circuit](const Reading&) { return demo_track_files(*circuit); };
        hooks.load_car = [circuit](const Reading&) { return demo_car_files(*circuit); };
    } else {
        const GameInfo& game = game_or_assetto_corsa(game_id);
        source = std::make_unique<GameReadingSource>(game.make_reader(), steady_clock());
        hooks.load_track = load_game_track;
        hooks.load_car = load_game_car;
    }
    LoopState loop = make_loop_state(config, demo, std::move(source),
                                     demo ? nullptr : std::make_unique<LapSaver>());
    hooks.run_engineer = [](EngineerState& state, const Car& car, const Session& session) {
        return run_engineer(state, car, session, steady_clock());
    };
    auto panel = std::make_shared<PanelWriter>();
    hooks.write_panel_frame = [panel](const PanelFrame& frame) { return panel->write(frame); };
    hooks.request_repaint = std::move(repaint);
    loop.hooks = std::move(hooks);
    return loop;
}

void run_telemetry_loop(LoopState& loop, LiveState& live, std::stop_token stop) {
    const auto pause = std::chrono::milliseconds(std::clamp<std::uint64_t>(loop.config.update_rate, 1, 1000));
    while (!stop.stop_requested()) {
        try {
            run_pass(loop, live);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "The telemetry pass failed: %s\n", e.what());
        }
        std::this_thread::sleep_for(pause);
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
