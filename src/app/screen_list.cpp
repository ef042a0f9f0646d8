#include "app/screen_list.h"

#include <iostream>
#include <utility>

#include "app/app.h"
#include "config/config_file.h"
#include "kvl/words.h"
#include "net/setup_cloud.h"
#include "screens/analysis/analysis_screen.h"
#include "screens/car/car_panel.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/engineer/engineer_screen.h"
#include "screens/ffb/ffb_screen.h"
#include "screens/guide/guide_screen.h"
#include "screens/modules/modules_screen.h"
#include "screens/records/records_screen.h"
#include "screens/settings/settings_screen.h"
#include "screens/setup/setup_cloud_fetches.h"
#include "screens/setup/setup_screen.h"
#include "screens/strategy/strategy_screen.h"
#include "screens/telemetry/telemetry_screen.h"

namespace korvane {

namespace {

// The cloud's base address as configured, checked once per configured text: a base that is
// refused is said once on standard error, not at every build of the list.
const std::string& setup_cloud_base(const std::string& configured) {
    static std::optional<std::pair<std::string, std::string>> checked;
    if (!checked || checked->first != configured) {
        checked.emplace(configured, usable_setup_cloud_base(configured, std::cerr));
    }
    return checked->second;
}

}  // namespace

std::string default_game_id(std::string_view) { return "assetto_corsa"; }

ScreenList build_builtin_screens() {
    ScreenList list;
    list.reserve(11);
    // The dashboard, telemetry and engineer keep the settings as they are now; a change reaches
    // them when the list is built again.
    const auto loaded = load_config();
    const AppConfig config = loaded ? *loaded : default_config();
    const AlertsConfig& alerts = config.alerts;
    list.push_back(std::make_unique<DashboardScreen>(alerts, car::car_panel_body));
    list.push_back(std::make_unique<TelemetryScreen>(alerts));
    list.push_back(std::make_unique<EngineerScreen>(config));
    list.push_back(std::make_unique<AnalysisScreen>());
    list.push_back(std::make_unique<StrategyScreen>());
    list.push_back(std::make_unique<FfbScreen>());
    list.push_back(std::make_unique<SetupScreen>(default_game_id(loaded ? loaded->game : std::string()),
                                                 setup_cloud_fetches(setup_cloud_base(config.setup_cloud_base)),
                                                 steady_clock(), config.pressure_unit));
    list.push_back(std::make_unique<RecordsScreen>(logbook_module_on));
    list.push_back(std::make_unique<GuideScreen>());
    list.push_back(std::make_unique<SettingsScreen>(config));
    list.push_back(make_modules_screen());
    return list;
}

ScreenListBuild merge_module_screens(ScreenList builtins, std::vector<ModuleTab> module_screens) {
    ScreenListBuild out{std::move(builtins), {}};
    const std::size_t builtin_count = out.screens.size();
    for (auto& tab : module_screens) {
        if (!tab.screen) {
            continue;
        }
        const auto r = tab.screen->replaces();
        std::size_t found = out.screens.size();
        if (r) {
            for (std::size_t i = 0; i < out.screens.size(); ++i) {
                if (out.screens[i]->title() == *r) {
                    found = i;
                    break;
                }
            }
        }
        ModuleTabEntry entry{tab.screen->title(), tab.module.name,
                             tab.screen->menu_line().value_or(tab.module.summary)};
        if (found < out.screens.size()) {
            out.screens[found] = std::move(tab.screen);
            if (found >= builtin_count) {
                // It took the place of a module screen appended before: the
                // menu entry at that place now names the newcomer.
                out.module_tab_entries[found - builtin_count] = std::move(entry);
            }
        } else {
            out.screens.push_back(std::move(tab.screen));
            out.module_tab_entries.push_back(std::move(entry));
        }
    }
    return out;
}

ScreenListBuild build_screen_list(const Installed& installed) {
    return merge_module_screens(build_builtin_screens(), module_tabs(installed));
}

void take_over_screens(ScreenList& fresh, ScreenList& before) {
    for (auto& screen : fresh) {
        const std::string title = screen->title();
        for (auto& old : before) {
            if (old->title() == title) {
                screen->take_over(*old);
                break;
            }
        }
    }
}

unsigned find_current_screen(const ScreenList& screens, const std::optional<std::string>& title) {
    auto find = [&](std::string_view wanted) -> std::optional<unsigned> {
        for (std::size_t i = 0; i < screens.size(); ++i) {
            if (screens[i]->title() == wanted) {
                return static_cast<unsigned>(i);
            }
        }
        return std::nullopt;
    };
    if (title) {
        if (auto i = find(*title)) {
            return *i;
        }
    }
    return find("MODULES").value_or(0u);
}

const std::vector<std::string>& builtin_screen_titles() {
    static const std::vector<std::string> titles = [] {
        std::vector<std::string> out;
        for (const auto& s : build_builtin_screens()) {
            out.push_back(s->title());
        }
        return out;
    }();
    return titles;
}

const std::vector<ScreenTabs>& builtin_screen_tabs() {
    static const std::vector<ScreenTabs> tabs = [] {
        std::vector<ScreenTabs> out;
        for (const auto& s : build_builtin_screens()) {
            out.push_back({s->title(), s->tabs()});
        }
        return out;
    }();
    return tabs;
}

void publish_builtin_tabs() {
    std::vector<kvl::BuiltinTab> tabs;
    for (const ScreenTabs& t : builtin_screen_tabs()) tabs.push_back({t.title, t.tabs});
    kvl::set_builtin_tabs(std::move(tabs));
}

}  // namespace korvane
