#pragma once

// The application object: owns the screens, the module tab entries, the LAN
// sharing window's state and the handle on the live state, and decides frame
// by frame what the window shows — the launcher until START, the screens after.

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/close_question.h"
#include "app/geometry.h"
#include "app/screen_list.h"
#include "app/window_commands.h"
#include "games/assetto_corsa/install.h"
#include "screens/sharing/sharing_model.h"

namespace korvane {

struct LiveState;

struct App {
    ScreenList screens;
    SharingWindowState sharing;
    CloseQuestion close_question;
    std::string game_id;
    std::vector<ModuleTabEntry> module_tab_entries;
    std::chrono::steady_clock::time_point started_at;
    std::shared_ptr<LiveState> live;
    unsigned current_screen = 0;
    std::uint64_t module_generation_seen = 0;
    std::uint64_t config_generation_seen = 0;
    bool demo = false;
    bool framed = false;
    bool launched = false;
    bool screen_language_on = false;
    bool callout_on = false;
    // Whether a new reading asks for a frame: the launcher shows none of them once the first
    // has come, so at rest it draws only for its backdrop. Read by the source thread.
    std::shared_ptr<std::atomic<bool>> frames_for_readings = std::make_shared<std::atomic<bool>>(true);
};

// Starts the source thread for a game; the callback asks the window for a frame.
using SourceStarter =
    std::function<std::shared_ptr<LiveState>(std::function<void()> repaint, std::string game, bool demo)>;

std::unique_ptr<App> create_app(std::function<void()> repaint, bool demo, bool framed,
                                const SourceStarter& start_source);

// One frame, on the window thread, inside a full-window ImGui window.
void app_update(App& app, const Box& window, WindowCommands& commands);

// The look's background, or RGB 10,10,15; alpha 1.
std::array<float, 4> app_clear_color(const App& app);

// What the window shows of the live state, summed up: the status strip's facts and the current
// screen's own key (Screen::shown_reading_key). None when the window shows live figures (the
// launcher, a screen without a key, a user screen in a sub-tab, the call-out line, on air): then
// every reading is drawn. Takes the live state's lock.
std::optional<std::uint64_t> app_reading_key(App& app);

// The title the title bar shows: "launcher" before START, else the current
// screen's title ("" past the end of the list).
std::string title_bar_text(const App& app);

// Seconds since the application was created; 0 when the clock went backwards.
float seconds_since(std::chrono::steady_clock::time_point start, std::chrono::steady_clock::time_point now);

// The game folder found once, with its installed cars and tracks, searched for off the
// window thread from the first call on and kept for the life of the process; none until
// the search has answered.
std::optional<InstalledContent> installed_content();

// Process-wide values other parts of the program read.
extern std::atomic<bool> logbook_module_on;
extern std::atomic<bool> screen_language_module_on;

}  // namespace korvane
