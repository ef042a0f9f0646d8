#pragma once

// The application without a window, a source thread or files, for headless frames of the
// whole window. Its frames start the application's background workers: a test program that
// uses it includes support/wait_for_workers.h too (the benchmarks use it without GoogleTest).

#include <chrono>
#include <memory>

#include "app/app.h"
#include "app/screen_list.h"
#include "live/live_state.h"

namespace korvane::testing {

struct NoCommands : WindowCommands {
    void start_move() override {}
    void begin_resize(WindowEdge) override {}
    void set_maximised(bool) override {}
    void set_minimised() override {}
    void close() override {}
    bool maximised() const override { return false; }
};

// As create_app leaves it once the splash is over: the screens given, a fresh live state, the
// default game.
inline std::unique_ptr<App> app_past_the_splash(ScreenList screens = build_builtin_screens()) {
    auto app = std::make_unique<App>();
    app->screens = std::move(screens);
    app->live = std::make_shared<LiveState>();
    app->game_id = "assetto_corsa";
    app->started_at = std::chrono::steady_clock::now() - std::chrono::seconds(10);
    app->module_generation_seen = module_generation.load();
    return app;
}

}  // namespace korvane::testing
