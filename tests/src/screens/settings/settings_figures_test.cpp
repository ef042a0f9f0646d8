// What the SETTINGS screen shows, without a window: slider ranges, the suggested zoom, the
// screen facts, the save texts, the in-game panel's rows and buttons, and the palette.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "screens/settings/settings_figures.h"
#include "ui/look.h"

namespace korvane::settings {
namespace {

TEST(SettingsFigures, RealSlidersHoldTheStoredValue) {
    struct Case {
        RealSlider slider;
        float stored;
        float shown;
    };
    const Case cases[] = {
        {k_target_pressure, 45.0f, 40.0f},  // valid on load, past the slider
        {k_target_pressure, 27.5f, 27.5f},
        {k_tyre_low, 0.0f, 40.0f},
        {k_tyre_low, 72.25f, 72.25f},  // fractions stay
        {k_tyre_high, 200.0f, 160.0f},
        {k_brake_ceiling, 200.0f, 300.0f},
        {k_share_rate, 60.0f, 30.0f},
        {k_share_rate, std::numeric_limits<float>::quiet_NaN(), 1.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(held(c.stored, c.slider), c.shown) << c.slider.label << " " << c.stored;
}

TEST(SettingsFigures, WholeSlidersHoldTheStoredValue) {
    EXPECT_EQ(held(std::uint64_t{5}, k_tick), 8u);
    EXPECT_EQ(held(std::uint64_t{16}, k_tick), 16u);
    EXPECT_EQ(held(std::uint64_t{1000}, k_tick), 64u);
    EXPECT_EQ(held(std::uint64_t{10000}, k_history), 2000u);
    EXPECT_EQ(held(std::uint64_t{50}, k_history), 60u);
}

TEST(SettingsFigures, SuggestedScaleForAMonitor) {
    struct Case {
        float height;
        const char* text;
    };
    const Case cases[] = {{2160, "×2.00"}, {1440, "×1.33"}, {1080, "×1.00"}, {600, "×0.75"}, {3000, "×2.50"}};
    for (const Case& c : cases) {
        ui::ScreenFacts facts;
        facts.monitor = ui::Size2{c.height * 16.0f / 9.0f, c.height};
        EXPECT_EQ(suggestion_text(facts), std::string("This screen suits about ") + c.text) << c.height;
    }
    EXPECT_FLOAT_EQ(suggested_scale(600.0f), 0.75f);
    EXPECT_FLOAT_EQ(suggested_scale(3000.0f), 2.5f);
}

TEST(SettingsFigures, ScreenFactsReportedAndNot) {
    ui::ScreenFacts facts;
    facts.window = {1280.0f, 800.0f};
    auto rows = screen_fact_rows(facts);
    EXPECT_EQ(rows[0].value, "not reported by the window system");
    EXPECT_EQ(rows[1].value, "1280 × 800 points");
    EXPECT_EQ(rows[2].value, "not reported");
    EXPECT_FALSE(suggestion_text(facts));

    facts.monitor = ui::Size2{2560.0f, 1440.0f};
    facts.pixels_per_point = 1.25f;
    rows = screen_fact_rows(facts);
    EXPECT_EQ(rows[0].label, "MONITOR");
    EXPECT_EQ(rows[0].value, "2560 × 1440");
    EXPECT_EQ(rows[2].value, "×1.25 from the system");
}

TEST(SettingsFigures, StatusTexts) {
    // The config writer already names what failed; it is not said twice.
    EXPECT_EQ(save_failed_text("could not save: disk full"), "could not save: disk full");
    EXPECT_EQ(save_failed_text("could not create /x: denied"), "could not save: could not create /x: denied");
    EXPECT_EQ(reload_failed_text("Is a directory"), "could not reload: Is a directory");
    EXPECT_EQ(unreadable_file_text("Is a directory"),
              "could not save: config.json could not be read — Is a directory");
}

TEST(SettingsFigures, TheUnsavedTabsAreNamed) {
    const AppConfig saved = default_config();
    AppConfig working = saved;
    EXPECT_FALSE(unsaved_tabs_text(working, saved));
    working.alerts.brake_temp_max += 1.0f;
    EXPECT_EQ(unsaved_tabs_text(working, saved), "SETTINGS › ENGINEER: changed and not saved");
    working.lan.share_hz += 1.0f;
    working.history_size += 1;
    EXPECT_EQ(unsaved_tabs_text(working, saved), "SETTINGS › ENGINEER, SHARING and SYSTEM: changed and not saved");
}

TEST(SettingsFigures, PanelRowsAndButtons) {
    struct Case {
        const char* what;
        PanelInstallCheck check;
        const char* folder;
        Tone folder_tone;
        const char* csp;
        const char* panel;
        Tone panel_tone;
        std::vector<std::string_view> buttons;
    };
    const Case cases[] = {
        {"no game", {}, "not found", Tone::Alarm, "unknown — there is no game folder to look in",
         "not installed", Tone::Weak, {k_install_button}},
        {"current", {std::filesystem::path("/games/ac"), true, "0.4.8", true}, "/games/ac", Tone::Good, "installed",
         "0.4.8, current", Tone::Good, {k_reinstall_button, k_remove_button}},
        {"different", {std::filesystem::path("/games/ac"), true, "0.4.8", false}, "/games/ac", Tone::Good,
         "installed", "0.4.8, and this build ships something different", Tone::Warning,
         {k_reinstall_button, k_remove_button}},
        {"files but no version", {std::filesystem::path("/games/ac"), false, std::nullopt, true}, "/games/ac",
         Tone::Good, "not installed — the game has no Lua apps without it", "not installed", Tone::Weak,
         {k_install_button}},
        {"double quotes shown", {std::filesystem::path("/g"), true, "\"0.5\"", false}, "/g", Tone::Good, "installed",
         "\"0.5\", and this build ships something different", Tone::Warning, {k_reinstall_button, k_remove_button}},
    };
    for (const Case& c : cases) {
        const auto rows = panel_install_rows(c.check);
        EXPECT_EQ(rows[0].value, c.folder) << c.what;
        EXPECT_EQ(rows[0].tone, c.folder_tone) << c.what;
        EXPECT_EQ(rows[1].value, c.csp) << c.what;
        EXPECT_EQ(rows[2].value, c.panel) << c.what;
        EXPECT_EQ(rows[2].tone, c.panel_tone) << c.what;
        EXPECT_EQ(panel_install_buttons(c.check), c.buttons) << c.what;
    }
}

TEST(SettingsFigures, PaletteFollowsTheLook) {
    ui::ActiveLook saved = ui::active_look();
    ui::active_look() = ui::ActiveLook{};
    auto s = palette_swatches();
    EXPECT_EQ(s[0].colour, ui::rgb(0, 180, 255));
    EXPECT_EQ(s[1].colour, ui::rgb(255, 165, 0));
    EXPECT_EQ(s[2].colour, ui::rgb(63, 208, 127));
    EXPECT_EQ(s[3].colour, ui::rgb(255, 220, 50));
    EXPECT_EQ(s[4].colour, ui::rgb(255, 50, 50));

    ui::active_look().present = true;
    ui::active_look().one_colour = true;
    s = palette_swatches();
    EXPECT_EQ(s[1].colour, s[0].colour);
    ui::active_look() = saved;
}

}  // namespace
}  // namespace korvane::settings
