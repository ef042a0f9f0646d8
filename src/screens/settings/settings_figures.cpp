#include "screens/settings/settings_figures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "ui/look.h"

namespace korvane::settings {

float held(float value, const RealSlider& slider) {
    if (std::isnan(value)) return slider.min;
    return std::clamp(value, slider.min, slider.max);
}

std::uint64_t held(std::uint64_t value, const WholeSlider& slider) {
    return std::clamp(value, slider.min, slider.max);
}

float suggested_scale(float monitor_height) {
    if (std::isnan(monitor_height)) return 1.0f;
    return std::clamp(monitor_height / 1080.0f, ui::k_zoom_min, ui::k_zoom_max);
}

std::array<FactRow, 3> screen_fact_rows(const ui::ScreenFacts& facts) {
    return {{
        {"MONITOR", facts.monitor ? fmt::format("{:.0f} × {:.0f}", facts.monitor->w, facts.monitor->h)
                                  : std::string("not reported by the window system")},
        {"WINDOW", fmt::format("{:.0f} × {:.0f} points", facts.window.w, facts.window.h)},
        {"DISPLAY SCALING", facts.pixels_per_point ? fmt::format("×{:.2f} from the system", *facts.pixels_per_point)
                                                   : std::string("not reported")},
    }};
}

std::optional<std::string> suggestion_text(const ui::ScreenFacts& facts) {
    if (!facts.monitor) return std::nullopt;
    return fmt::format("This screen suits about ×{:.2f}", suggested_scale(facts.monitor->h));
}

std::string save_failed_text(std::string_view error) {
    constexpr std::string_view prefix = "could not save: ";
    if (error.starts_with(prefix)) return std::string(error);
    return fmt::format("{}{}", prefix, error);
}

std::string reload_failed_text(std::string_view error) { return fmt::format("could not reload: {}", error); }

std::string_view saved_text(unsigned tab) { return tab == Sharing ? k_saved_for_restart : k_saved; }

bool tab_unsaved(unsigned tab, const AppConfig& working, const AppConfig& saved) {
    switch (tab) {
        case Engineer:
            return working.alerts != saved.alerts || working.target_tyre_pressure != saved.target_tyre_pressure;
        case Sharing:
            return working.overlay.broadcast_to != saved.overlay.broadcast_to ||
                   working.overlay.broadcast_name != saved.overlay.broadcast_name ||
                   working.overlay.receive_from != saved.overlay.receive_from || working.lan.share_hz != saved.lan.share_hz;
        case System: return working.update_rate != saved.update_rate || working.history_size != saved.history_size;
        default: return false;
    }
}

std::optional<std::string> unsaved_tabs_text(const AppConfig& working, const AppConfig& saved) {
    std::vector<std::string_view> tabs;
    for (unsigned t = 0; t < k_tab_names.size(); ++t) {
        if (tab_unsaved(t, working, saved)) tabs.push_back(k_tab_names[t]);
    }
    if (tabs.empty()) return std::nullopt;
    std::string names(tabs[0]);
    for (std::size_t i = 1; i < tabs.size(); ++i) {
        names += i + 1 == tabs.size() ? " and " : ", ";
        names += tabs[i];
    }
    return fmt::format("SETTINGS › {}: changed and not saved", names);
}

std::string unreadable_file_text(std::string_view reason) {
    return fmt::format("could not save: config.json could not be read — {}", reason);
}

std::array<PanelRow, 3> panel_install_rows(const PanelInstallCheck& check) {
    PanelRow folder{"GAME FOLDER", "not found", Tone::Alarm};
    if (check.game_folder) folder = {"GAME FOLDER", check.game_folder->string(), Tone::Good};
    PanelRow csp{"CUSTOM SHADERS PATCH", "installed", Tone::Good};
    if (!check.game_folder) {
        csp = {"CUSTOM SHADERS PATCH", "unknown — there is no game folder to look in", Tone::Weak};
    } else if (!check.csp_present) {
        csp = {"CUSTOM SHADERS PATCH", "not installed — the game has no Lua apps without it", Tone::Warning};
    }
    PanelRow panel{"PANEL", "not installed", Tone::Weak};
    if (check.installed_version) {
        panel = check.files_current
                    ? PanelRow{"PANEL", fmt::format("{}, current", *check.installed_version), Tone::Good}
                    : PanelRow{"PANEL", fmt::format("{}, and this build ships something different", *check.installed_version),
                               Tone::Warning};
    }
    return {folder, csp, panel};
}

std::vector<std::string_view> panel_install_buttons(const PanelInstallCheck& check) {
    if (!check.installed_version) return {k_install_button};
    return {k_reinstall_button, k_remove_button};
}

std::array<Swatch, 5> palette_swatches() {
    const ui::Rgba8 accent = ui::look_accent();
    return {{
        {"STRUCTURE", accent, "tabs, titles, the mark"},
        {"ACCENT", ui::emphasis_colour(), "one thing per screen"},
        {"GOOD", ui::look_good(), "a reading where it should be"},
        {"WARNING", ui::look_warning(), "outside its window"},
        {"CRITICAL", ui::look_alarm(), "past what the car tolerates"},
    }};
}

}  // namespace korvane::settings
