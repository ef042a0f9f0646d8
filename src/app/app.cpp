#include "app/app.h"

#include <limits>
#include <mutex>
#include <utility>

#include <imgui.h>

#include "app/chrome.h"
#include "app/content_search.h"
#include "app/frame.h"
#include "app/launcher.h"
#include "app/logo.h"
#include "config/config_file.h"
#include "kvl/document_files.h"
#include "kvl/slots.h"
#include "live/live_state.h"
#include "modules/catalogue_refresh.h"
#include "modules/installed.h"
#include "modules/packs.h"
#include "net/site.h"
#include "records/records_store.h"
#include "screens/kvl/user_screens.h"
#include "screens/live_frame.h"
#include "screens/sharing/sharing_window.h"
#include "ui/page_keys.h"
#include "ui/look.h"
#include "ui/motion.h"
#include "ui/repaint.h"

namespace korvane {

std::atomic<bool> logbook_module_on{false};
std::atomic<bool> screen_language_module_on{false};

namespace {

void set_module_flags(const Installed& installed) {
    logbook_module_on = module_enabled(installed, "logbook");
    screen_language_module_on = module_enabled(installed, "kvl");
}

void rebuild_for_modules(App& app) {
    app.module_generation_seen = module_generation.load();
    const Installed installed = read_installed();
    app.screen_language_on = module_enabled(installed, "kvl");
    app.callout_on = module_enabled(installed, "callout");
    set_module_flags(installed);
    ui::apply_motion_module(installed);
    ui::apply_look_module(installed);
    start_catalogue_fetch();
    start_module_downloads(installed);
    ui::apply_look_to_style(ImGui::GetStyle());

    std::optional<std::string> title;
    if (app.current_screen < app.screens.size()) {
        title = app.screens[app.current_screen]->title();
    }
    ScreenListBuild built = build_screen_list(installed);
    take_over_screens(built.screens, app.screens);
    app.module_tab_entries = std::move(built.module_tab_entries);
    app.screens = std::move(built.screens);
    app.current_screen = find_current_screen(app.screens, title);
}

// Settings saved in this run reach the screens that keep a copy of them; a rebuild reads the
// file anyway.
void take_saved_settings(App& app) {
    app.config_generation_seen = config_generation.load();
    const auto saved = load_config();
    if (!saved) return;
    for (auto& screen : app.screens) screen->take_saved_settings(*saved);
}

// The kept document's `remember` lines run on the newest sample every frame, so the slots
// move whether or not one of its screens is on view. The document is read again only when
// the module generation moves.
void update_user_slots(LiveState& live) {
    struct Held {
        std::uint64_t generation = 0;
        kvl::ScreenDocument document;
    };
    thread_local std::optional<Held> held;
    std::optional<Sample> newest;
    {
        std::lock_guard lock(live.mutex);
        if (!live.samples.empty()) newest = live.samples[live.samples.size() - 1];
    }
    const std::uint64_t generation = module_generation.load();
    if (!held || held->generation != generation) {
        held.reset();
        held.emplace(Held{generation, kvl::compile_document(kvl::load_document())});
        kvl::store_slots(kvl::app_slot_store(), held->document.statements.slots);
    }
    kvl::update_slots(held->document, newest ? &*newest : nullptr, kvl::app_slot_store());
}

void answer_guide_request(App& app) {
    if (!app.sharing.guide_requested) {
        return;
    }
    app.sharing.guide_requested = false;
    app.sharing.open = false;
    for (std::size_t i = 0; i < app.screens.size(); ++i) {
        if (app.screens[i]->title() == "GUIDE") {
            app.current_screen = static_cast<unsigned>(i);
            app.screens[i]->set_tab(std::numeric_limits<unsigned>::max());
            return;
        }
    }
}

}  // namespace

std::optional<InstalledContent> installed_content() {
    // Never destroyed: the search's thread may still run while the process ends.
    static auto* search =
        new ContentSearch([] { return count_installed_content(open_records_store().records.size()); });
    return search->content();
}

float seconds_since(std::chrono::steady_clock::time_point start, std::chrono::steady_clock::time_point now) {
    if (now < start) {
        return 0.0f;
    }
    const auto d = now - start;
    const auto whole = std::chrono::duration_cast<std::chrono::seconds>(d);
    const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(d - whole);
    return static_cast<float>(static_cast<double>(whole.count()) + static_cast<double>(nanos.count()) / 1e9);
}

std::unique_ptr<App> create_app(std::function<void()> repaint, bool demo, bool framed,
                                const SourceStarter& start_source) {
    auto app = std::make_unique<App>();
    // The site is known before the first request goes to it.
    const auto config = load_config();
    set_site_address(config ? config->site_address : std::string(k_default_site_address));
    const Installed installed = read_installed();
    set_module_flags(installed);
    ui::apply_motion_module(installed);
    ui::apply_look_module(installed);
    start_catalogue_fetch();
    start_module_downloads(installed);
    ui::apply_look_to_style(ImGui::GetStyle());

    app->game_id = default_game_id(config ? config->game : std::string());

    publish_builtin_tabs();
    set_user_subtab_hook([](LiveState& live, std::string_view screen, std::string_view sub_tab) {
        return kvl::user_subtab(live, screen, sub_tab, screen_language_module_on.load());
    });
    ScreenListBuild built = build_screen_list(installed);
    app->screens = std::move(built.screens);
    app->live = start_source(
        [repaint = std::move(repaint), wanted = app->frames_for_readings] {
            if (wanted->load(std::memory_order_relaxed)) repaint();
        },
        app->game_id, demo);
    app->started_at = std::chrono::steady_clock::now();
    // The entries come with the list they describe, so they always match it.
    app->module_tab_entries = std::move(built.module_tab_entries);
    app->module_generation_seen = module_generation.load();
    app->config_generation_seen = config_generation.load();
    app->screen_language_on = module_enabled(installed, "kvl");
    app->callout_on = module_enabled(installed, "callout");
    app->demo = demo;
    app->framed = framed;
    return app;
}

std::string title_bar_text(const App& app) {
    if (!app.launched) {
        return "launcher";
    }
    return app.current_screen < app.screens.size() ? app.screens[app.current_screen]->title() : "";
}

void app_update(App& app, const Box& window, WindowCommands& commands) {
    ui::motion_tick();
    if (module_generation.load() != app.module_generation_seen) {
        rebuild_for_modules(app);
    }
    if (config_generation.load() != app.config_generation_seen) {
        take_saved_settings(app);
    }
    if (app.screen_language_on && app.live) {
        update_user_slots(*app.live);
    }

    if (!app.framed) {
        resize_bands_step(window, commands);
        title_bar(title_bar_text(app), commands);
        window_outline(window);
    }

    const float since = seconds_since(app.started_at, std::chrono::steady_clock::now());
    if (app.launched) {
        top_bar(app);
        status_strip_panel(app, window);
        const float top = ImGui::GetCursorScreenPos().y;
        screen_host(app, {window.x0, top, window.x1, window.y1 - status_strip_height()}, window);
        sharing_window(app.sharing, *app.live);
        answer_guide_request(app);
        close_question_ui(app, commands);
    } else {
        LaunchChoice choice = LaunchChoice::Nothing;
        const float top = ImGui::GetCursorScreenPos().y;
        ImGui::SetCursorScreenPos(ImVec2(window.x0, top));
        if (ImGui::BeginChild("##launcher", ImVec2(window.width(), window.y1 - top), false,
                              ImGuiWindowFlags_NoBackground)) {
            launcher_page(app, choice);
        }
        ImGui::EndChild();
        if (choice == LaunchChoice::Start) {
            app.launched = true;
            ui::request_repaint();
        }
    }
    bool read = false;
    if (!app.launched && app.live) {
        std::lock_guard lock(app.live->mutex);
        read = app.live->newest.has_value();
    }
    app.frames_for_readings->store(app.launched || !read, std::memory_order_relaxed);
    draw_splash(since, window);
    ui::scroll_page_by_keys();
}

std::optional<std::uint64_t> app_reading_key(App& app) {
    if (!app.launched || app.callout_on || app.sharing.open || app.current_screen >= app.screens.size() ||
        user_subtab_drawn_in_last_frame()) {
        return std::nullopt;
    }
    std::lock_guard lock(app.live->mutex);
    if (app.live->lan.mode == LanMode::OnAir) return std::nullopt;
    const std::optional<std::uint64_t> screen = app.screens[app.current_screen]->shown_reading_key(*app.live);
    if (!screen) return std::nullopt;
    return ReadingKey().add(app.current_screen).add(*screen).add(status_strip_key(*app.live)).value();
}

std::array<float, 4> app_clear_color(const App&) {
    const ui::Rgba8 bg = ui::active_look().present ? ui::look_background() : ui::builtin_background;
    return {bg.r / 255.0f, bg.g / 255.0f, bg.b / 255.0f, 1.0f};
}

}  // namespace korvane
