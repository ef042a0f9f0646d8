#pragma once

// What the SETTINGS screen shows, worked out without a window: its tabs, the ranges its
// sliders hold values to, the suggested zoom for a monitor, the texts of the screen facts,
// the save and reload messages, the in-game panel's rows and buttons, and the palette.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/app_config.h"
#include "overlay/panel_files.h"
#include "ui/colour.h"
#include "ui/tone.h"
#include "ui/zoom.h"

namespace korvane::settings {

inline constexpr std::array<std::string_view, 6> k_tab_names = {"DISPLAY", "ENGINEER", "IN-GAME PANEL",
                                                                  "SHARING", "SYSTEM",   "ABOUT"};
enum TabIndex : unsigned { Display = 0, Engineer = 1, InGamePanel = 2, Sharing = 3, System = 4, About = 5 };

// A slider over a real field: the value it shows, and what the next save writes, is the
// stored value held to [min, max].
struct RealSlider {
    std::string_view label;
    float min;
    float max;
};
struct WholeSlider {
    std::string_view label;
    std::uint64_t min;
    std::uint64_t max;
};

inline constexpr RealSlider k_tyre_low{"tyre window, low (°C)", 40.0f, 120.0f};
inline constexpr RealSlider k_tyre_high{"tyre window, high (°C)", 60.0f, 160.0f};
inline constexpr RealSlider k_brake_ceiling{"brake ceiling (°C)", 300.0f, 1200.0f};
inline constexpr RealSlider k_target_pressure{"target hot pressure (psi)", 15.0f, 40.0f};
inline constexpr RealSlider k_share_rate{"frames a second", 1.0f, 30.0f};
inline constexpr WholeSlider k_tick{"tick (ms)", 8, 64};
inline constexpr WholeSlider k_history{"history (laps)", 60, 2000};

// Held to the slider's range; a value that is not a number becomes the minimum.
float held(float value, const RealSlider& slider);
std::uint64_t held(std::uint64_t value, const WholeSlider& slider);

struct ScalePreset {
    std::string_view text;
    float zoom;
};
inline constexpr std::array<ScalePreset, 4> k_scale_presets = {
    {{"1080p", 1.0f}, {"1440p", 1.25f}, {"4K", 1.6f}, {"4K large", 2.0f}}};

// The monitor's height ÷ 1080, held to the zoom's range.
float suggested_scale(float monitor_height);

struct FactRow {
    std::string_view label;
    std::string value;
};
// MONITOR, WINDOW and DISPLAY SCALING as the grid shows them.
std::array<FactRow, 3> screen_fact_rows(const ui::ScreenFacts& facts);
// "This screen suits about ×1.33"; none when the monitor is not reported.
std::optional<std::string> suggestion_text(const ui::ScreenFacts& facts);

// Status lines.
// Settings the session work and the screens take at once, and those read only at start.
inline constexpr std::string_view k_saved = "saved — in use from now on";
inline constexpr std::string_view k_saved_for_restart = "saved — applies after a restart";
inline constexpr std::string_view k_units_saved = "saved";
inline constexpr std::string_view k_reloaded = "reloaded from disk";
// "could not save: {error}" (an error that already says so is not said twice).
std::string save_failed_text(std::string_view error);
std::string reload_failed_text(std::string_view error);
// What SAVE on the tab answers: the sharing addresses and rate are opened once at start.
std::string_view saved_text(unsigned tab);
// Whether the fields a tab edits differ from what was last saved or loaded.
bool tab_unsaved(unsigned tab, const AppConfig& working, const AppConfig& saved);
inline constexpr std::string_view k_not_saved = "not saved";
// "SETTINGS › ENGINEER and SHARING: changed and not saved"; none while every tab is saved.
std::optional<std::string> unsaved_tabs_text(const AppConfig& working, const AppConfig& saved);
// What a save answers while the file on disk could not be read: it is never overwritten.
std::string unreadable_file_text(std::string_view reason);

struct PanelRow {
    std::string_view label;
    std::string value;
    Tone tone;
};
std::array<PanelRow, 3> panel_install_rows(const PanelInstallCheck& check);

// How the installed panel is opened in the game.
inline constexpr std::string_view k_open_in_game =
    "To open it in the game: in a session, move the pointer to the right edge of the screen, where the apps bar "
    "shows, and pick one of the Korvane windows (Korvane, Korvane · engineer …).";

inline constexpr std::string_view k_install_button = "INSTALL INTO THE GAME";
inline constexpr std::string_view k_reinstall_button = "REINSTALL";
inline constexpr std::string_view k_remove_button = "REMOVE";
// INSTALL alone without an installed version; REINSTALL and REMOVE with one.
std::vector<std::string_view> panel_install_buttons(const PanelInstallCheck& check);

struct Swatch {
    std::string_view name;
    ui::Rgba8 colour;
    std::string_view description;
};
// The five verdict colours of the active look.
std::array<Swatch, 5> palette_swatches();

}  // namespace korvane::settings
